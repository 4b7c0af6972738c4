#include "app/options/CScannerOptions.h"

#include "app/options/DwordOptionTable.h"
#include "commonui/shell/ItemIdList.h"

#include <memory>
#include <string>

namespace {

using S = CScannerOptions;

constexpr DwordOption<S> kScannerDwords[] = {
    Kept(L"scanner-buildthumb", &S::BuildThumbnails, 1),
    Kept(L"scanner-includearchives", &S::IncludeArchives, 0),
    Kept(L"scanner-imagesonly", &S::ImagesOnly, 1),
    Kept(L"scanner-importorginfo", &S::ImportOrgInfo, 1),
    Kept(L"scanner-createrip", &S::CreateRip, 1),
};

std::wstring Numbered(const wchar_t* prefix, int n) { return prefix + std::to_wstring(n); }

}  // namespace

CScannerOptions::CScannerOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath)
{
    ScanFolders.SetOwnsElements(TRUE);
    Load();
}

CScannerOptions::~CScannerOptions()
{
    if (!(Snapshot().Values() == m_synced.Values()))
        Save();
}

OptionsValueSnapshot CScannerOptions::Snapshot()
{
    OptionsValueSnapshot snapshot;
    WriteValues(snapshot);
    return snapshot;
}

void CScannerOptions::Load()
{
    ScanFolders.RemoveAll();
    ScanFolders.SetOwnsElements(TRUE);
    CRegistryKey key;
    OpenKey(key);
    for (int n = 0;; ++n) {
        DWORD size = 0;
        std::unique_ptr<BYTE[]> list(key.ReadData(Numbered(L"scanner-pidl-", n).c_str(), &size));
        if (!list || size == 0)
            break;
        // A damaged list is left out; the folders after it still load.
        if (ValidatedPidlSize(list.get(), size) == 0)
            continue;
        auto* folder = new ScannerFolder;
        folder->folder.assign(list.get(), list.get() + size);
        folder->subfolders = static_cast<LONG>(key.ReadDword(Numbered(L"scanner-subfolders-", n).c_str(), 1));
        folder->rescan = static_cast<LONG>(key.ReadDword(Numbered(L"scanner-rescan-", n).c_str(), 0));
        ScanFolders.Add(folder);
    }
    LoadDwordOptions(key, *this, kScannerDwords);
    m_synced = Snapshot();
}

void CScannerOptions::RemoveStoredFolders(CRegistryKey& key)
{
    for (int n = 0;; ++n) {
        LONG removed = key.DeleteValue(Numbered(L"scanner-pidl-", n).c_str());
        key.DeleteValue(Numbered(L"scanner-subfolders-", n).c_str());
        key.DeleteValue(Numbered(L"scanner-rescan-", n).c_str());
        if (removed != ERROR_SUCCESS)
            break;
    }
}

void CScannerOptions::Save()
{
    CRegistryKey key;
    OpenKey(key);
    RemoveStoredFolders(key);
    RegistryValueWriter writer(key);
    WriteValues(writer);
    m_synced = Snapshot();
}

// Folders without a list are skipped, so they cannot end the list early for
// the next load.
void CScannerOptions::WriteValues(OptionsValueWriter& writer)
{
    int n = 0;
    for (const ScannerFolder* folder : ScanFolders) {
        if (!folder)
            continue;
        std::size_t size = ValidatedPidlSize(folder->folder.data(), folder->folder.size());
        if (size == 0)
            continue;
        writer.WriteBinary(Numbered(L"scanner-pidl-", n).c_str(), folder->folder.data(), static_cast<DWORD>(size));
        writer.WriteInt(Numbered(L"scanner-subfolders-", n).c_str(), folder->subfolders);
        writer.WriteInt(Numbered(L"scanner-rescan-", n).c_str(), folder->rescan);
        ++n;
    }
    WriteDwordOptions(writer, *this, kScannerDwords);
}

void CScannerOptions::Reset() {}
