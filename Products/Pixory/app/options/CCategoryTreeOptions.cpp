#include "app/options/CCategoryTreeOptions.h"

#include "app/options/DwordOptionTable.h"
#include "app/options/OptionsFolders.h"

#include <algorithm>
#include <memory>

namespace {

using C = CCategoryTreeOptions;

constexpr DwordOption<C> kCategoryDwords[] = {
    Resettable(L"ShowCategoryTreeEasySelect", &C::ShowCategoryTreeEasySelect, 1, 1),
    Resettable(L"EnableCategoryTreeEasySelectTooltip", &C::EnableCategoryTreeEasySelectTooltip, 1, 1),
    Kept(L"CategoryTreeMatchAll", &C::CategoryTreeMatchAll, 0),
    Kept(L"KeywordTreeMatchAll", &C::KeywordTreeMatchAll, 0),
    Kept(L"CategoryTreeSavedSearchesMatchAll", &C::CategoryTreeSavedSearchesMatchAll, 0),
    Kept(L"CategoryTreeIncludeSubCategories", &C::CategoryTreeIncludeSubCategories, 0),
    Resettable(L"CategoryConfirmDelWithAssigned", &C::CategoryConfirmDelWithAssigned, 1, 1),
    Resettable(L"CategoryConfirmDelWithSubDirs", &C::CategoryConfirmDelWithSubDirs, 1, 1),
    Resettable(L"CategoryConfirmFileRemoval", &C::CategoryConfirmFileRemoval, 1, 1),
    Resettable(L"CategoryShowIcons", &C::CategoryShowIcons, 1, 1),
    Resettable(L"CategoryShowAssignButtons", &C::CategoryShowAssignButtons, 0, 0),
    Resettable(L"CategoryExpandedStates", &C::CategoryExpandedStates, 127, 127),
    Resettable(L"ShowImageWellDlg", &C::ShowImageWellDlg, 1, 1),
    Resettable(L"ShowUncategorizedDlg", &C::ShowUncategorizedDlg, 1, 1),
    Resettable(L"ShowUnratedDlg", &C::ShowUnratedDlg, 1, 1),
    Resettable(L"ShowUnlabeledDlg", &C::ShowUnlabeledDlg, 1, 1),
};

}  // namespace

CCategoryTreeOptions::CCategoryTreeOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CCategoryTreeOptions::~CCategoryTreeOptions() { SaveChangedValues(); }

std::wstring CCategoryTreeOptions::DefaultBurnImageLocation()
{
    return PathUnderFolder(GetRoamingAppDataFolder(), L"Zvk Systems/Pixory");
}

void CCategoryTreeOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kCategoryDwords);
    std::unique_ptr<wchar_t[]> location(key.ReadString(L"CategoryBurnImageLocation"));
    CategoryBurnImageLocation = location ? location.get() : L"";
    if (CategoryBurnImageLocation.empty())
        CategoryBurnImageLocation = DefaultBurnImageLocation();

    CommonlyUsedSize = static_cast<LONG>(key.ReadDword(L"CommonlyUsedSize", 0));
    CommonlyUsedSizeBytes.clear();
    if (CommonlyUsedSize != 0) {
        DWORD size = 0;
        std::unique_ptr<BYTE[]> block(key.ReadData(L"CommonlyUsedSizeBytes", &size));
        if (block)
            CommonlyUsedSizeBytes.assign(block.get(), block.get() + size);
        CommonlyUsedSize = static_cast<LONG>(CommonlyUsedSizeBytes.size());
    }
    RememberLoadedValues();
}

void CCategoryTreeOptions::Save() { SaveAllValues(); }

void CCategoryTreeOptions::WriteValues(OptionsValueWriter& writer)
{
    WriteDwordOptions(writer, *this, kCategoryDwords);
    writer.WriteString(L"CategoryBurnImageLocation", CategoryBurnImageLocation);
    writer.WriteInt(L"CommonlyUsedSize", CommonlyUsedSize);
    if (CommonlyUsedSize > 0 && !CommonlyUsedSizeBytes.empty()) {
        DWORD size = std::min(static_cast<DWORD>(CommonlyUsedSize), static_cast<DWORD>(CommonlyUsedSizeBytes.size()));
        writer.WriteBinary(L"CommonlyUsedSizeBytes", CommonlyUsedSizeBytes.data(), size);
    }
}

void CCategoryTreeOptions::Reset()
{
    ResetDwordOptions(*this, kCategoryDwords);
    CategoryBurnImageLocation = DefaultBurnImageLocation();
}
