// What Reset sets and what it keeps, for every 32-bit value of the groups
// whose Reset sets values.
#include "OptionsDwordCases.h"

#include "app/options/CFileListOptions.h"
#include "app/options/CFileOperationOptions.h"
#include "app/options/CFolderTreeOptions.h"
#include "app/options/CBrowserOptions.h"
#include "app/options/CBurnBasketOptions.h"
#include "app/options/CCalendarViewOptions.h"
#include "app/options/CCategoryTreeOptions.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using options_test::DwordCase;
using options_test::kProductKey;
using options_test::OptionsTestRegistry;

const DwordCase<CFileListOptions> kFileListCases[] = {
    {L"HighlightSortColumn", &CFileListOptions::HighlightSortColumn, 1, 1},
    {L"SortReverse", &CFileListOptions::SortReverse, 0, std::nullopt},
    {L"ShowInfoTips", &CFileListOptions::ShowInfoTips, 0, 0},
    {L"ShowPopupsWithShift", &CFileListOptions::ShowPopupsWithShift, 0, 0},
    {L"AutoHideInfoTips", &CFileListOptions::AutoHideInfoTips, 0, 0},
    {L"ShowTextInfoTips", &CFileListOptions::ShowTextInfoTips, 0, 0},
    {L"ShowTipThumbs", &CFileListOptions::ShowTipThumbs, 0, 0},
    {L"ShowGrid", &CFileListOptions::ShowGrid, 0, 0},
    {L"FullRowSelect", &CFileListOptions::FullRowSelect, 1, 1},
    {L"FilmstripMode", &CFileListOptions::FilmstripMode, 0, std::nullopt},
    {L"GroupArchives", &CFileListOptions::GroupArchives, 0, 0},
    {L"AutoSelectNewFiles", &CFileListOptions::AutoSelectNewFiles, 1, 1},
    {L"AutoRefresh", &CFileListOptions::AutoRefresh, 1, 1},
    {L"FLStyle", &CFileListOptions::FLStyle, 0, std::nullopt},
    {L"UseAnimations", &CFileListOptions::UseAnimations, 1, 1},
    {L"ClickToRename", &CFileListOptions::ClickToRename, 1, 1},
    {L"UseEmbeddedThumbnails", &CFileListOptions::UseEmbeddedThumbnails, 1, 1},
    {L"GenerateHighQualityThumb", &CFileListOptions::GenerateHighQualityThumb, 1, 1},
    {L"UseSmartCompare", &CFileListOptions::UseSmartCompare, 1, 1},
    {L"ShowFilelistToolbar", &CFileListOptions::ShowFilelistToolbar, 1, std::nullopt},
    {L"ShowFilelistBottomToolbar", &CFileListOptions::ShowFilelistBottomToolbar, 1, std::nullopt},
    {L"HighlightStyle", &CFileListOptions::HighlightStyle, 2, 2},
    {L"RememberFolderSort", &CFileListOptions::RememberFolderSort, 1, 1},
    {L"ViewByRating", &CFileListOptions::ViewByRating, -1, std::nullopt},
    {L"ViewByCategory", &CFileListOptions::ViewByCategory, -1, std::nullopt},
    {L"ViewByCollection", &CFileListOptions::ViewByCollection, -1, std::nullopt},
    {L"ColumnAutoWidth", &CFileListOptions::ColumnAutoWidth, 0, 0},
    {L"GroupByID", &CFileListOptions::GroupByID, 0, std::nullopt},
    {L"GroupReverse", &CFileListOptions::GroupReverse, 0, std::nullopt},
    {L"GroupingFieldTag", &CFileListOptions::GroupingFieldTag, -1, std::nullopt},
    {L"ShowAllFiles", &CFileListOptions::ShowAllFiles, 1, 1},
    {L"ShowImageFiles", &CFileListOptions::ShowImageFiles, 1, 1},
    {L"ShowMediaFiles", &CFileListOptions::ShowMediaFiles, 1, 1},
    {L"ShowArchiveFiles", &CFileListOptions::ShowArchiveFiles, 1, 1},
    {L"ShowFolders", &CFileListOptions::ShowFolders, 1, 1},
    {L"ShowHiddenFiles", &CFileListOptions::ShowHiddenFiles, 0, 0},
    {L"ShowThmFiles", &CFileListOptions::ShowThmFiles, 0, 0},
    {L"ShowXmpFiles", &CFileListOptions::ShowXmpFiles, 0, 0},
    {L"ShowOrphanFiles", &CFileListOptions::ShowOrphanFiles, 1, 1},
    {L"ImportExifMetadata", &CFileListOptions::ImportExifMetadata, 1, 1},
    {L"DBDateMode", &CFileListOptions::DBDateMode, 1, 1},
    {L"AlwaysExcludeRemovableDrives", &CFileListOptions::AlwaysExcludeRemovableDrives, 1, 1},
    {L"AlwaysExcludeCDDrives", &CFileListOptions::AlwaysExcludeCDDrives, 1, 1},
    {L"EmbedPendingForTagged", &CFileListOptions::EmbedPendingForTagged, 0, 0},
};

const DwordCase<CFileOperationOptions> kFileOperationCases[] = {
    {L"ShowOpenPreview", &CFileOperationOptions::ShowOpenPreview, 1, 1},
    {L"OpenDefFilter", &CFileOperationOptions::OpenDefFilter, 0, 0},
    {L"ConfirmDelete", &CFileOperationOptions::ConfirmDelete, 1, 1},
    {L"UseRecycleBin", &CFileOperationOptions::UseRecycleBin, 1, 1},
    {L"ConfirmDirectoryDelete", &CFileOperationOptions::ConfirmDirectoryDelete, 1, 1},
    {L"ConfirmReadOnly", &CFileOperationOptions::ConfirmReadOnly, 1, 1},
    {L"SaveClipFormatID", &CFileOperationOptions::SaveClipFormatID, 0, 0},
    {L"SASEmbedColorProfile", &CFileOperationOptions::SASEmbedColorProfile, 1, 1},
    {L"ShowMoveToPrivateFolderWarning", &CFileOperationOptions::ShowMoveToPrivateFolderWarning, 1, 1},
    {L"SaveAsPreserveDBInfo", &CFileOperationOptions::SaveAsPreserveDBInfo, 1, 1},
    {L"CopyPreserveDBInfo", &CFileOperationOptions::CopyPreserveDBInfo, 1, 1},
    {L"SaveAsPreserveMetadata", &CFileOperationOptions::SaveAsPreserveMetadata, 1, 1},
    {L"SaveOriginals", &CFileOperationOptions::SaveOriginals, 1, 1},
    {L"SaveAsPreserveDevelopSettings", &CFileOperationOptions::SaveAsPreserveDevelopSettings, 0, 0},
};

const DwordCase<CFolderTreeOptions> kFolderTreeCases[] = {
    {L"ShowFolderTreeEasySelect", &CFolderTreeOptions::ShowFolderTreeEasySelect, 1, 1},
    {L"EnableFolderTreeEasySelectTooltip", &CFolderTreeOptions::EnableFolderTreeEasySelectTooltip, 1, 1},
    {L"FolderTreeMode", &CFolderTreeOptions::FolderTreeMode, 0, 0},
    {L"FolderTreeConfirmMove", &CFolderTreeOptions::FolderTreeConfirmMove, 0, 0},
    {L"FolderTreeShowExcludedOverlay", &CFolderTreeOptions::FolderTreeShowExcludedOverlay, 1, 1},
};

const DwordCase<CBrowserOptions> kBrowserCases[] = {
    {L"PreviewMode", &CBrowserOptions::PreviewMode, 4, 4},
    {L"PreviewDelay", &CBrowserOptions::PreviewDelay, 10, 10},
    {L"GetOpenDialogDefaultFilter", &CBrowserOptions::GetOpenDialogDefaultFilter, 0, std::nullopt},
    {L"StatusbarDateType", &CBrowserOptions::StatusbarDateType, 4, std::nullopt},
    {L"PreviewMCI", &CBrowserOptions::PreviewMCI, 0, 0},
    {L"ClearHistoryOnExit", &CBrowserOptions::ClearHistoryOnExit, 0, 0},
    {L"ShowArchivesInTree", &CBrowserOptions::ShowArchivesInTree, 0, 0},
    {L"StartInLastDir", &CBrowserOptions::StartInLastDir, 0, 0},
    {L"ShowFullPathInTitle", &CBrowserOptions::ShowFullPathInTitle, 0, 0},
    {L"ShowDBFileInTitle", &CBrowserOptions::ShowDBFileInTitle, 0, 0},
    {L"ShowOpenDialogPreview", &CBrowserOptions::ShowOpenDialogPreview, 1, std::nullopt},
    {L"ShowPreviewPlaceHolder", &CBrowserOptions::ShowPreviewPlaceHolder, 1, 1},
    {L"PreviewInfoPosition", &CBrowserOptions::PreviewInfoPosition, 1, 1},
    {L"PreviewShowInfoImage", &CBrowserOptions::PreviewShowInfoImage, 6, std::nullopt},
    {L"PreviewHistRed", &CBrowserOptions::PreviewHistRed, 1, 1},
    {L"PreviewHistGreen", &CBrowserOptions::PreviewHistGreen, 1, 1},
    {L"PreviewHistBlue", &CBrowserOptions::PreviewHistBlue, 1, 1},
    {L"PreviewHistGrey", &CBrowserOptions::PreviewHistGrey, 0, 0},
    {L"HotTracking", &CBrowserOptions::HotTracking, 1, 1},
    {L"InformAboutShelfcases", &CBrowserOptions::InformAboutShelfcases, 1, std::nullopt},
    {L"InformAboutRemoveableDrives", &CBrowserOptions::InformAboutRemoveableDrives, 1, std::nullopt},
    {L"InformAboutFolderExclusion", &CBrowserOptions::InformAboutFolderExclusion, 1, std::nullopt},
    {L"ImageBasketDeleteFromFileSystem", &CBrowserOptions::ImageBasketDeleteFromFileSystem, 0, std::nullopt},
    {L"OutputCustomFormatSelected", &CBrowserOptions::OutputCustomFormatSelected, 1, 1},
    {L"AutoOpenPX", &CBrowserOptions::AutoOpenPX, 0, 0},
    {L"DontShowEmbedZVKInfo", &CBrowserOptions::DontShowEmbedZVKInfo, 1, 1},
    {L"IncludeNetworkFiles", &CBrowserOptions::IncludeNetworkFiles, 1, 1},
    {L"WriteSidecarFiles", &CBrowserOptions::WriteSidecarFiles, 1, 1},
    {L"ShowNoStartFolderWarning", &CBrowserOptions::ShowNoStartFolderWarning, 1, 1},
    {L"ShowLegacyFolderTreeIcons", &CBrowserOptions::ShowLegacyFolderTreeIcons, 0, 0},
    {L"FolderTreeLayout", &CBrowserOptions::FolderTreeLayout, 2, 2},
};

const DwordCase<CBurnBasketOptions> kBurnBasketCases[] = {
    {L"ShelfcaseIdMode", &CBurnBasketOptions::ShelfcaseIdMode, 1, 1},
    {L"BurnBasketShowWelcomePage", &CBurnBasketOptions::BurnBasketShowWelcomePage, 1, 1},
    {L"ViewerWarning", &CBurnBasketOptions::ViewerWarning, 1, 1},
    {L"ShowOptions", &CBurnBasketOptions::ShowOptions, 0, 0},
    {L"IncludeCatalog", &CBurnBasketOptions::IncludeCatalog, 1, 1},
    {L"ShowMultiSessionWarning", &CBurnBasketOptions::ShowMultiSessionWarning, 1, 1},
    {L"ShowAssociatedFilesWarning", &CBurnBasketOptions::ShowAssociatedFilesWarning, 1, 1},
};

const DwordCase<CCalendarViewOptions> kCalendarViewCases[] = {
    {L"CalendarViewMode", &CCalendarViewOptions::CalendarViewMode, 0, std::nullopt},
    {L"CalendarGroupName", &CCalendarViewOptions::CalendarGroupName, 8, 8},
    {L"CalendarTagName", &CCalendarViewOptions::CalendarTagName, 86, 86},
    {L"CalendarUse24HourClock", &CCalendarViewOptions::CalendarUse24HourClock, 0, 0},
    {L"CalendarStartOfWeek", &CCalendarViewOptions::CalendarStartOfWeek, 0, 0},
    {L"CalendarUseFileListFilters", &CCalendarViewOptions::CalendarUseFileListFilters, 0, 0},
};

const DwordCase<CCategoryTreeOptions> kCategoryTreeCases[] = {
    {L"ShowCategoryTreeEasySelect", &CCategoryTreeOptions::ShowCategoryTreeEasySelect, 1, 1},
    {L"EnableCategoryTreeEasySelectTooltip", &CCategoryTreeOptions::EnableCategoryTreeEasySelectTooltip, 1, 1},
    {L"CategoryTreeMatchAll", &CCategoryTreeOptions::CategoryTreeMatchAll, 0, std::nullopt},
    {L"KeywordTreeMatchAll", &CCategoryTreeOptions::KeywordTreeMatchAll, 0, std::nullopt},
    {L"CategoryTreeSavedSearchesMatchAll", &CCategoryTreeOptions::CategoryTreeSavedSearchesMatchAll, 0, std::nullopt},
    {L"CategoryTreeIncludeSubCategories", &CCategoryTreeOptions::CategoryTreeIncludeSubCategories, 0, std::nullopt},
    {L"CategoryConfirmDelWithAssigned", &CCategoryTreeOptions::CategoryConfirmDelWithAssigned, 1, 1},
    {L"CategoryConfirmDelWithSubDirs", &CCategoryTreeOptions::CategoryConfirmDelWithSubDirs, 1, 1},
    {L"CategoryConfirmFileRemoval", &CCategoryTreeOptions::CategoryConfirmFileRemoval, 1, 1},
    {L"CategoryShowIcons", &CCategoryTreeOptions::CategoryShowIcons, 1, 1},
    {L"CategoryShowAssignButtons", &CCategoryTreeOptions::CategoryShowAssignButtons, 0, 0},
    {L"CategoryExpandedStates", &CCategoryTreeOptions::CategoryExpandedStates, 127, 127},
    {L"ShowImageWellDlg", &CCategoryTreeOptions::ShowImageWellDlg, 1, 1},
    {L"ShowUncategorizedDlg", &CCategoryTreeOptions::ShowUncategorizedDlg, 1, 1},
    {L"ShowUnratedDlg", &CCategoryTreeOptions::ShowUnratedDlg, 1, 1},
    {L"ShowUnlabeledDlg", &CCategoryTreeOptions::ShowUnlabeledDlg, 1, 1},
    {L"CommonlyUsedSize", &CCategoryTreeOptions::CommonlyUsedSize, 0, std::nullopt},
};

class OptionGroupReset : public ::testing::Test {
protected:
    template <class Group, std::size_t N>
    static void Check(const DwordCase<Group> (&cases)[N])
    {
        Group group(kProductKey);
        options_test::ExpectLoadDefaults(group, cases);
        options_test::SetDistinctValues(group, cases);
        group.Reset();
        options_test::ExpectResetValues(group, cases);
    }

    OptionsTestRegistry m_registry;
};

TEST_F(OptionGroupReset, FileList) { Check(kFileListCases); }

TEST_F(OptionGroupReset, FileOperation) { Check(kFileOperationCases); }

TEST_F(OptionGroupReset, FolderTree) { Check(kFolderTreeCases); }

TEST_F(OptionGroupReset, Browser) { Check(kBrowserCases); }

TEST_F(OptionGroupReset, BurnBasket) { Check(kBurnBasketCases); }

TEST_F(OptionGroupReset, CalendarView) { Check(kCalendarViewCases); }

TEST_F(OptionGroupReset, CategoryTree) { Check(kCategoryTreeCases); }

}  // namespace
