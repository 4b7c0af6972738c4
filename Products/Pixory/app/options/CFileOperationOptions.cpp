#include "app/options/CFileOperationOptions.h"

#include "app/options/DwordOptionTable.h"

#include <memory>

namespace {

using F = CFileOperationOptions;

constexpr DwordOption<F> kFileOperationDwords[] = {
    Resettable(L"ShowOpenPreview", &F::ShowOpenPreview, 1, 1),
    Resettable(L"OpenDefFilter", &F::OpenDefFilter, 0, 0),
    Resettable(L"ConfirmDelete", &F::ConfirmDelete, 1, 1),
    Resettable(L"UseRecycleBin", &F::UseRecycleBin, 1, 1),
    Resettable(L"ConfirmDirectoryDelete", &F::ConfirmDirectoryDelete, 1, 1),
    Resettable(L"ConfirmReadOnly", &F::ConfirmReadOnly, 1, 1),
    Resettable(L"SaveClipFormatID", &F::SaveClipFormatID, 0, 0),
    Resettable(L"SASEmbedColorProfile", &F::SASEmbedColorProfile, 1, 1),
    Resettable(L"ShowMoveToPrivateFolderWarning", &F::ShowMoveToPrivateFolderWarning, 1, 1),
    Resettable(L"SaveAsPreserveDBInfo", &F::SaveAsPreserveDBInfo, 1, 1),
    Resettable(L"CopyPreserveDBInfo", &F::CopyPreserveDBInfo, 1, 1),
    Resettable(L"SaveAsPreserveMetadata", &F::SaveAsPreserveMetadata, 1, 1),
    Resettable(L"SaveOriginals", &F::SaveOriginals, 1, 1),
    Resettable(L"SaveAsPreserveDevelopSettings", &F::SaveAsPreserveDevelopSettings, 0, 0),
};

constexpr wchar_t kDefaultRenameSeparator = L'_';

// The switch may also be set for every user: the machine-wide product key is
// asked when the user's key has no value.
LONG ReadSaveOriginals(const CRegistryKey& key, const std::wstring& keyPath)
{
    DWORD size = 0;
    if (key.QueryValue(L"SaveOriginals", nullptr, &size) == ERROR_SUCCESS)
        return static_cast<LONG>(key.ReadDword(L"SaveOriginals", 1));
    CRegistryKey machine;
    machine.SetReadKey(HKEY_LOCAL_MACHINE, keyPath.c_str());
    return static_cast<LONG>(machine.ReadDword(L"SaveOriginals", 1));
}

}  // namespace

CFileOperationOptions::CFileOperationOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CFileOperationOptions::~CFileOperationOptions() { SaveChangedValues(); }

void CFileOperationOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kFileOperationDwords);
    SaveOriginals = ReadSaveOriginals(key, GetKeyPath());
    RenameSeparator = static_cast<wchar_t>(key.ReadDword(L"RenameSeparator", kDefaultRenameSeparator) & 0xFFFF);
    std::unique_ptr<wchar_t[]> folder(key.ReadString(L"OpenFolder"));
    OpenFolder = folder ? folder.get() : L"";
    RememberLoadedValues();
}

void CFileOperationOptions::Save() { SaveAllValues(); }

void CFileOperationOptions::WriteValues(OptionsValueWriter& writer)
{
    WriteDwordOptions(writer, *this, kFileOperationDwords);
    writer.WriteDword(L"RenameSeparator", static_cast<DWORD>(RenameSeparator) & 0xFFFF);
    writer.WriteString(L"OpenFolder", OpenFolder);
}

void CFileOperationOptions::Reset()
{
    ResetDwordOptions(*this, kFileOperationDwords);
    RenameSeparator = kDefaultRenameSeparator;
    OpenFolder.clear();
}
