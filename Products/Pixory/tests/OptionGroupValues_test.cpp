// The plain 32-bit values of the option groups: what each loads on an empty
// key, and that each stored value is read and written back unchanged.
#include "OptionsTestRegistry.h"
#include "app/options/CAcquireOptions.h"
#include "app/options/CBrowserOptions.h"
#include "app/options/CBurnBasketOptions.h"
#include "app/options/CCalendarViewOptions.h"
#include "app/options/CCategoryTreeOptions.h"
#include "app/options/CColorMgtOptions.h"
#include "app/options/CCompareOptions.h"
#include "app/options/CDevelopModeOptions.h"
#include "app/options/CFileListOptions.h"
#include "app/options/CFileOperationOptions.h"
#include "app/options/CFolderTreeOptions.h"
#include "app/options/CMoveCopyOptions.h"
#include "app/options/COnlineFileListOptions.h"
#include "app/options/COnlineThumbnailOptions.h"
#include "app/options/CPropertiesOptions.h"
#include "app/options/CScannerOptions.h"
#include "app/options/CSearchOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;

struct DwordValue {
    const wchar_t* name;
    DWORD loadDefault;
};

struct GroupCase {
    const char* label;
    std::wstring keyPath;
    std::function<std::unique_ptr<COptionsTemplate>(const wchar_t* keyPath)> make;
    std::vector<DwordValue> values;
};

template <class Group>
std::function<std::unique_ptr<COptionsTemplate>(const wchar_t*)> Maker()
{
    return [](const wchar_t* keyPath) { return std::unique_ptr<COptionsTemplate>(new Group(keyPath)); };
}

std::wstring BurnBasketKey() { return std::wstring(kProductKey) + L"\\BurnBasket"; }

const std::vector<GroupCase>& Cases()
{
    static const std::vector<GroupCase> cases = {
        {"properties", kProductKey, Maker<CPropertiesOptions>(),
         {{L"DefaultPropertyTab", 0}, {L"ExifLabelWidth", 0}, {L"IptcLabelWidth", 0}, {L"CustomLabelWidth", 0},
          {L"ExifSummaryLabelWidth", 0}, {L"IptcConflictKeywordsAction", 0}, {L"IptcConflictSuppCatsAction", 0},
          {L"IptcConflictKeywordsDontAskAgain", 0}, {L"IptcConflictSuppCatsDontAskAgain", 0},
          {L"IptcConflictApplyToAll", 1}, {L"IptcConflictKeywordsReplaceChar", 95},
          {L"IptcConflictSuppCatsReplaceChar", 95}}},
        {"scanner", kProductKey, Maker<CScannerOptions>(),
         {{L"scanner-buildthumb", 1}, {L"scanner-includearchives", 0}, {L"scanner-imagesonly", 1},
          {L"scanner-importorginfo", 1}, {L"scanner-createrip", 1}}},
        {"search", kProductKey, Maker<CSearchOptions>(),
         {{L"SearchQuickFlags", 0x5D}, {L"SearchBasicFlags", 3}, {L"SearchType", 0}, {L"SearchPaneFlags", 7},
          {L"SearchUseBrowserSettings", 1}, {L"SearchFastDBSearch", 1}}},
        {"move/copy", kProductKey, Maker<CMoveCopyOptions>(),
         {{L"MoveCopyCollideAction", 0}, {L"MoveCopyTab", 0}, {L"MoveCopyShowImages", 1},
          {L"MoveCopyScrollUnison", 1}}},
        {"acquire", kProductKey, Maker<CAcquireOptions>(),
         {{L"AcquireDeviceType", 0}, {L"AcquireMSDDrive", 0xFFFFFFFFu}, {L"AcquireThumbSizeWidth", 80},
          {L"AcquireThumbSizeHeight", 60}, {L"AcquireRenameFiles", 0}, {L"AcquireAutoRotate", 1},
          {L"AcquireDeleteFiles", 0}, {L"AcquireImageEncodeFormatID", 0}, {L"AcquireBrowseImages", 1}}},
        {"browser", kProductKey, Maker<CBrowserOptions>(),
         {{L"PreviewMode", 4}, {L"PreviewDelay", 10}, {L"GetOpenDialogDefaultFilter", 0}, {L"StatusbarDateType", 4},
          {L"PreviewMCI", 0}, {L"ClearHistoryOnExit", 0}, {L"ShowArchivesInTree", 0}, {L"StartInLastDir", 0},
          {L"ShowFullPathInTitle", 0}, {L"ShowDBFileInTitle", 0}, {L"ShowOpenDialogPreview", 1},
          {L"ShowPreviewPlaceHolder", 1}, {L"PreviewInfoPosition", 1}, {L"PreviewShowInfoImage", 6},
          {L"PreviewHistRed", 1}, {L"PreviewHistGreen", 1}, {L"PreviewHistBlue", 1}, {L"PreviewHistGrey", 0},
          {L"HotTracking", 1}, {L"InformAboutShelfcases", 1}, {L"InformAboutRemoveableDrives", 1},
          {L"InformAboutFolderExclusion", 1}, {L"ImageBasketDeleteFromFileSystem", 0},
          {L"OutputCustomFormatSelected", 1}, {L"ShowSimpleSearch", 1}, {L"SimpleSearch", 13},
          {L"DontShowEmbedZVKInfo", 1}, {L"IncludeNetworkFiles", 1}, {L"WriteSidecarFiles", 1},
          {L"ShowNoStartFolderWarning", 1}, {L"ShowLegacyFolderTreeIcons", 0}, {L"FolderTreeLayout", 2}}},
        {"burn basket", BurnBasketKey(), Maker<CBurnBasketOptions>(),
         {{L"ShelfcaseIdMode", 1}, {L"BurnBasketShowWelcomePage", 1}, {L"ViewerWarning", 1}, {L"ShowOptions", 0},
          {L"IncludeCatalog", 1}, {L"ShowMultiSessionWarning", 1}, {L"ShowAssociatedFilesWarning", 1}}},
        {"calendar", kProductKey, Maker<CCalendarViewOptions>(),
         {{L"CalendarViewMode", 0}, {L"CalendarGroupName", 8}, {L"CalendarTagName", 86},
          {L"CalendarUse24HourClock", 0}, {L"CalendarStartOfWeek", 0}, {L"CalendarUseFileListFilters", 0}}},
        {"category tree", kProductKey, Maker<CCategoryTreeOptions>(),
         {{L"ShowCategoryTreeEasySelect", 1}, {L"EnableCategoryTreeEasySelectTooltip", 1},
          {L"CategoryTreeMatchAll", 0}, {L"KeywordTreeMatchAll", 0}, {L"CategoryTreeSavedSearchesMatchAll", 0},
          {L"CategoryTreeIncludeSubCategories", 0}, {L"CategoryConfirmDelWithAssigned", 1},
          {L"CategoryConfirmDelWithSubDirs", 1}, {L"CategoryConfirmFileRemoval", 1}, {L"CategoryShowIcons", 1},
          {L"CategoryShowAssignButtons", 0}, {L"CategoryExpandedStates", 127}, {L"ShowImageWellDlg", 1},
          {L"ShowUncategorizedDlg", 1}, {L"ShowUnratedDlg", 1}, {L"ShowUnlabeledDlg", 1}}},
        {"colour management", kProductKey, Maker<CColorMgtOptions>(),
         {{L"ColorMgt-ProofIntent", 1}, {L"ColorMgt-Enabled", 1}, {L"ColorMgt-Proof", 0},
          {L"ColorMgt-EnabledPreview", 1}, {L"ColorMgt-Color Management Engine", 0}}},
        {"compare", kProductKey, Maker<CCompareOptions>(),
         {{L"CompareUEWarning", 0},      {L"CompareOEWarning", 0},       {L"CompareUEThreshold", 0},
          {L"CompareOEThreshold", 255},  {L"CompareHistogram", 0},       {L"CompareHistRed", 0},
          {L"CompareHistGreen", 0},      {L"CompareHistBlue", 0},        {L"CompareHistGrey", 1},
          {L"CompareZoomMode", 3},       {L"CompareZoomLock", 1},        {L"ComparePanLock", 1},
          {L"CompareMaximized", 1},      {L"CompareText", 0},            {L"PrevNextButtons", 1},
          {L"PropertiesPanel", 0},       {L"MagnifyingGlassPower", 4},   {L"MagnifyingGlassSmoothing", 1},
          {L"ImageShowFileName", 1},     {L"ImageShowFileSize", 1},      {L"ImageShowDims", 1},
          {L"ImageShowType", 1},         {L"ImageShowDate", 1},          {L"ImageFieldNames", 1},
          {L"ImageShowMetaData", 1},     {L"ThumbShowFileName", 1},      {L"ThumbShowFileSize", 0},
          {L"ThumbShowDims", 0},         {L"ThumbShowType", 0},          {L"ThumbShowDate", 0},
          {L"ThumbFieldNames", 0},       {L"ThumbShowMetaData", 1},      {L"PropPanelShowFileName", 1},
          {L"PropPanelShowFileSize", 1}, {L"PropPanelShowDims", 1},      {L"PropPanelShowType", 1},
          {L"PropPanelShowDate", 1},     {L"PropPanelFieldNames", 1},    {L"PropPanelShowMetaData", 1},
          {L"IC_WindowLeft", 0},         {L"IC_WindowTop", 0},           {L"IC_WindowRight", 0},
          {L"IC_WindowBottom", 0}}},
        {"develop mode", kProductKey, Maker<CDevelopModeOptions>(),
         {{L"AutoSaveDevelopSettings", 0}, {L"AlwaysGenerateRIPs", 1}}},
        {"file list", kProductKey, Maker<CFileListOptions>(),
         {{L"HighlightSortColumn", 1},     {L"SortReverse", 0},
          {L"ShowInfoTips", 0},            {L"ShowPopupsWithShift", 0},
          {L"AutoHideInfoTips", 0},        {L"ShowTextInfoTips", 0},
          {L"ShowTipThumbs", 0},           {L"ShowGrid", 0},
          {L"FullRowSelect", 1},           {L"FilmStripMode", 0},
          {L"GroupArchives", 0},           {L"AutoSelectNewFiles", 1},
          {L"AutoRefresh", 1},             {L"FLStyle", 0},
          {L"UseAnimations", 1},           {L"ClickToRename", 1},
          {L"UseEmbeddedThumbnails", 1},   {L"GenerateHighQualityThumb", 1},
          {L"UseSmartCompare", 1},         {L"ShowFilelistToolbar", 1},
          {L"ShowFilelistBottomToolbar", 1}, {L"HighlightStyle", 2},
          {L"RememberFolderSort", 1},      {L"ViewByRating", 0xFFFFFFFFu},
          {L"ViewByCategory", 0xFFFFFFFFu}, {L"ViewByCategoryID", 0xFFFFFFFFu},
          {L"ViewByCollection", 0xFFFFFFFFu}, {L"ViewByCollectionID", 0xFFFFFFFFu},
          {L"ColumnAutoWidth", 0},         {L"GroupByID", 0},
          {L"GroupReverse", 0},            {L"GroupingFieldTag", 0xFFFFFFFFu},
          {L"ShowAllFiles", 1},            {L"ShowImageFiles", 1},
          {L"ShowMediaFiles", 1},          {L"ShowArchiveFiles", 1},
          {L"ShowFolders", 1},             {L"ShowHiddenFiles", 0},
          {L"ShowThmFiles", 0},            {L"ShowXmpFiles", 0},
          {L"ShowOrphanFiles", 1},         {L"ImportExifMetadata", 1},
          {L"DBDateMode", 1},              {L"AlwaysExcludeRemovableDrives", 1},
          {L"AlwaysExcludeCDDrives", 1},   {L"EmbedPendingForTagged", 0},
          {L"TilesModeItemCount", 0},      {L"ThumbsModeItemCount", 0},
          {L"InfoTipsModeItemCount", 0xFFFFFFFFu}}},
        {"file operations", kProductKey, Maker<CFileOperationOptions>(),
         {{L"ShowOpenPreview", 1}, {L"OpenDefFilter", 0}, {L"ConfirmDelete", 1}, {L"UseRecycleBin", 1},
          {L"ConfirmDirectoryDelete", 1}, {L"ConfirmReadOnly", 1}, {L"RenameSeparator", 0x5F},
          {L"SaveClipFormatID", 0}, {L"SASEmbedColorProfile", 1}, {L"ShowMoveToPrivateFolderWarning", 1},
          {L"SaveAsPreserveDBInfo", 1}, {L"CopyPreserveDBInfo", 1}, {L"SaveAsPreserveMetadata", 1},
          {L"SaveOriginals", 1}, {L"SaveAsPreserveDevelopSettings", 0}}},
        {"folder tree", kProductKey, Maker<CFolderTreeOptions>(),
         {{L"ShowFolderTreeEasySelect", 1}, {L"EnableFolderTreeEasySelectTooltip", 1}, {L"FolderTreeMode", 0},
          {L"FolderTreeConfirmMove", 0}, {L"FolderTreeShowExcludedOverlay", 1}}},
        {"online file list", kProductKey,
         [](const wchar_t* keyPath) {
             return std::unique_ptr<COptionsTemplate>(
                 new COnlineFileListOptions(keyPath, CLockedRef<CFileListOptions>()));
         },
         {{L"OflSortField", 4}, {L"OflSortOrder", 1}, {L"OflViewMode", 0}, {L"OflShowDataTransferWarning", 1},
          {L"OflImageHighlighting", 0}}},
        {"online thumbnails", kProductKey,
         [](const wchar_t* keyPath) {
             return std::unique_ptr<COptionsTemplate>(
                 new COnlineThumbnailOptions(keyPath, CLockedRef<CThumbnailOptions>()));
         },
         {{L"OnlineThumbWidth", 100}}},
    };
    return cases;
}

// Distinct values the flags and numbers can all hold; a character value stays
// below 0x10000 and a boolean stored value is 0 or 1.
DWORD StoredValueFor(std::size_t index, const wchar_t* name)
{
    const std::wstring text = name;
    if (text == L"OflSortOrder" || text == L"OflShowDataTransferWarning")
        return 0;
    return static_cast<DWORD>(0x20 + index);
}

class OptionGroupValues : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(OptionGroupValues, AnEmptyKeyGivesTheDefaultsAndSaveWritesThem)
{
    for (const GroupCase& group : Cases()) {
        SCOPED_TRACE(group.label);
        OptionsTestRegistry fresh;
        std::unique_ptr<COptionsTemplate> options = group.make(group.keyPath.c_str());
        options->Save();
        for (const DwordValue& value : group.values) {
            SCOPED_TRACE(std::string(value.name, value.name + wcslen(value.name)));
            auto stored = OptionsTestRegistry::Read(HKEY_CURRENT_USER, group.keyPath.c_str(), value.name);
            ASSERT_TRUE(stored.present);
            EXPECT_EQ(stored.type, static_cast<DWORD>(REG_DWORD));
            EXPECT_EQ(stored.bytes, OptionsTestRegistry::DwordBytes(value.loadDefault));
        }
    }
}

TEST_F(OptionGroupValues, EveryStoredValueIsReadAndWrittenBack)
{
    for (const GroupCase& group : Cases()) {
        SCOPED_TRACE(group.label);
        OptionsTestRegistry fresh;
        for (std::size_t i = 0; i < group.values.size(); ++i) {
            const DwordValue& value = group.values[i];
            OptionsTestRegistry::WriteDword(value.name, StoredValueFor(i, value.name), group.keyPath.c_str());
        }
        std::unique_ptr<COptionsTemplate> options = group.make(group.keyPath.c_str());
        // Clearing the key shows that Save writes what Load read.
        for (const DwordValue& value : group.values)
            OptionsTestRegistry::WriteDword(value.name, 0xDEADu, group.keyPath.c_str());
        options->Save();
        for (std::size_t i = 0; i < group.values.size(); ++i) {
            const DwordValue& value = group.values[i];
            SCOPED_TRACE(std::string(value.name, value.name + wcslen(value.name)));
            auto stored = OptionsTestRegistry::Read(HKEY_CURRENT_USER, group.keyPath.c_str(), value.name);
            EXPECT_EQ(stored.bytes, OptionsTestRegistry::DwordBytes(StoredValueFor(i, value.name)));
        }
    }
}

}  // namespace
