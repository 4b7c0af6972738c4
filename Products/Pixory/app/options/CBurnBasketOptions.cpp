#include "app/options/CBurnBasketOptions.h"

#include "app/options/CFileListOptions.h"
#include "app/options/DocumentsFolder.h"
#include "app/options/DwordOptionTable.h"
#include "app/options/OptionsFolders.h"
#include "app/options/ShelfcaseIdMode.h"

#include <memory>

namespace {

using B = CBurnBasketOptions;

constexpr DwordOption<B> kBurnBasketDwords[] = {
    Resettable(L"ShelfcaseIdMode", &B::ShelfcaseIdMode, 1, 1),
    Resettable(L"BurnBasketShowWelcomePage", &B::BurnBasketShowWelcomePage, 1, 1),
    Resettable(L"ViewerWarning", &B::ViewerWarning, 1, 1),
    Resettable(L"ShowMultiSessionWarning", &B::ShowMultiSessionWarning, 1, 1),
    Resettable(L"ShowOptions", &B::ShowOptions, 0, 0),
    Resettable(L"IncludeCatalog", &B::IncludeCatalog, 1, 1),
    Resettable(L"ShowAssociatedFilesWarning", &B::ShowAssociatedFilesWarning, 1, 1),
};

constexpr LONG kDefaultPaneRatio[2] = {2, 8};
constexpr DWORD kPaneRatioBytes = 8;

std::wstring ReadText(const CRegistryKey& key, const wchar_t* name)
{
    std::unique_ptr<wchar_t[]> text(key.ReadString(name));
    return text ? std::wstring(text.get()) : std::wstring();
}

LONG LittleEndianLong(const BYTE* at)
{
    return static_cast<LONG>(static_cast<DWORD>(at[0]) | (static_cast<DWORD>(at[1]) << 8) |
                             (static_cast<DWORD>(at[2]) << 16) | (static_cast<DWORD>(at[3]) << 24));
}

// Exactly eight bytes, or both halves take their defaults.
void ReadPaneRatio(const CRegistryKey& key, LONG (&ratio)[2])
{
    DWORD size = 0;
    std::unique_ptr<BYTE[]> data(key.ReadData(L"PaneSizeRatio", &size));
    if (data && size == kPaneRatioBytes) {
        ratio[0] = LittleEndianLong(data.get());
        ratio[1] = LittleEndianLong(data.get() + 4);
    } else {
        ratio[0] = kDefaultPaneRatio[0];
        ratio[1] = kDefaultPaneRatio[1];
    }
}

std::string PaneRatioBytes(const LONG (&ratio)[2])
{
    std::string bytes;
    for (LONG half : ratio) {
        DWORD value = static_cast<DWORD>(half);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
    return bytes;
}

}  // namespace

CBurnBasketOptions::CBurnBasketOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CBurnBasketOptions::~CBurnBasketOptions()
{
    SaveChangedValues();
    if (CFileListOptions* fileList = m_fileList.Peek()) {
        {
            auto guard = m_fileList.GetGuard();
            guard.Get();
        }
        m_fileList.Release();
        // Saves what changed since the last save.
        delete fileList;
    }
}

std::wstring CBurnBasketOptions::DefaultTempFolder()
{
    return PathUnderFolder(GetLocalAppDataFolder(), L"Zvk Systems/Burn Basket/100Wqt");
}

void CBurnBasketOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kBurnBasketDwords);
    SetShelfcaseIdMode(ShelfcaseIdMode);
    BurnBasketTempFolder = ReadText(key, L"BurnBasketTempFolder");
    if (BurnBasketTempFolder.empty())
        BurnBasketTempFolder = DefaultTempFolder();
    ReadPaneRatio(key, PaneSizeRatio);
    BurnBasketLoadSaveFolder = ReadText(key, L"BurnBasketLoadSaveFolder");
    if (BurnBasketLoadSaveFolder.empty())
        BurnBasketLoadSaveFolder = GetDocumentsFolderPath();
    RememberLoadedValues();
}

void CBurnBasketOptions::Save()
{
    SaveAllValues();
    SaveFileList();
}

void CBurnBasketOptions::SaveFileList()
{
    if (m_fileList.IsEmpty())
        return;
    auto guard = m_fileList.GetGuard();
    if (CFileListOptions* fileList = guard.Get())
        fileList->Save();
}

void CBurnBasketOptions::WriteValues(OptionsValueWriter& writer)
{
    WriteDwordOptions(writer, *this, kBurnBasketDwords);
    writer.WriteString(L"BurnBasketTempFolder", BurnBasketTempFolder);
    writer.WriteValue(L"PaneSizeRatio", REG_BINARY, PaneRatioBytes(PaneSizeRatio));
    writer.WriteString(L"BurnBasketLoadSaveFolder", BurnBasketLoadSaveFolder);
}

void CBurnBasketOptions::Reset()
{
    ResetDwordOptions(*this, kBurnBasketDwords);
    std::wstring temp = DefaultTempFolder();
    if (!temp.empty())
        BurnBasketTempFolder = temp;
    BurnBasketLoadSaveFolder = GetDocumentsFolderPath();
}

CLockedRef<CFileListOptions> CBurnBasketOptions::GetFileListOptions()
{
    if (m_fileList.IsEmpty())
        m_fileList.Reset(new CFileListOptions(GetKeyPath().c_str()));
    return m_fileList;
}
