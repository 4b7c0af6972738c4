#pragma once
// The option group of a file list: view style, info tips, grid, selection and
// renaming behaviour, which kinds of files show, grouping and view-by
// criteria, thumbnail choices, the catalogue import switches of browsing, and
// the list's layout: the details view's columns (sub-keys "Columns" and
// "TPColumns") and the field lists of the tiles, thumbnail and info-tip views.
//
// Widths are device pixels in memory and 96-DPI units in the registry. Stored
// counts above kMaxStoredEntries are taken as damage: the list loads empty
// and the file list builds its defaults.
#include "app/options/COptionsTemplate.h"
#include "app/options/ColumnInfo.h"
#include "app/options/ITilesPickerOptions.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <vector>

class CFileListOptions : public ITilesPickerOptions, public COptionsTemplate {
public:
    static constexpr LONG kMaxStoredEntries = 1024;

    explicit CFileListOptions(const wchar_t* keyPath);
    ~CFileListOptions() override;

    void Load() override;
    void Save() override;
    // Sets the values with a reset value; the layout stays.
    void Reset() override;

    void SetTiles(CTilesInfoTable& table) override;
    void SetThumbs(CTilesInfoTable& table) override;
    void SetInfoTips(CTilesInfoTable& table) override;
    void GetTiles(CTilesInfoTable& table) override;
    void GetThumbs(CTilesInfoTable& table) override;
    void GetInfoTips(CTilesInfoTable& table) override;

    // Takes over the table's entries; order 0..n-1, both width arrays n
    // times 100 pixels at 96 DPI.
    void SetColumns(ColumnInfoTable& table);
    // A copy of the first GetColumnCount() integers.
    void SetColumnOrder(const LONG* order);
    // The first column showing SortFieldTag (cached); false when there is
    // none or while SortColumnSuppressed is set.
    bool GetSortColumnIndex(int& index);
    int GetColumnCount() const { return Columns.GetCount(); }

    LONG HighlightSortColumn = 1;
    LONG SortReverse = 0;
    LONG ShowInfoTips = 0;
    LONG ShowPopupsWithShift = 0;
    LONG AutoHideInfoTips = 0;
    LONG ShowTextInfoTips = 0;
    LONG ShowTipThumbs = 0;
    LONG ShowGrid = 0;
    LONG FullRowSelect = 1;
    LONG FilmstripMode = 0;
    LONG GroupArchives = 0;
    LONG AutoSelectNewFiles = 1;
    LONG AutoRefresh = 1;
    LONG FLStyle = 0;
    LONG UseAnimations = 1;
    LONG ClickToRename = 1;
    LONG UseEmbeddedThumbnails = 1;
    LONG GenerateHighQualityThumb = 1;
    LONG UseSmartCompare = 1;
    LONG ShowFilelistToolbar = 1;
    LONG ShowFilelistBottomToolbar = 1;
    LONG HighlightStyle = 2;
    LONG RememberFolderSort = 1;
    // In memory only: the browser's view filter (custom order) sets it, and
    // the sort column is not shown while it is set.
    LONG SortColumnSuppressed = 0;
    std::vector<LONG> ColumnOrder;
    std::vector<LONG> ColumnWidths;
    // Owns its entries.
    ColumnInfoTable Columns;
    // The widths of the details view with thumbnails.
    std::vector<LONG> SecondWidths;
    CTilesInfoTable TilesList;
    LONG TilesCount = 0;
    CTilesInfoTable ThumbsList;
    LONG ThumbsCount = 0;
    LONG ThumbsTotal = 0;
    CTilesInfoTable InfoTipsList;
    // -1 when the info tips were never configured.
    LONG InfoTipsCount = -1;
    LONG InfoTipsTotal = 0;
    LONG SortFieldTag = -1;
    LONG UserSortFieldTag = -1;
    // Whether UserSortFieldTag is stored.
    LONG UserSortFlag = 0;
    LONG ViewByRating = -1;
    LONG ViewByCategory = -1;
    std::uint64_t ViewByCategoryID = 0xFFFFFFFFu;
    LONG ViewByCollection = -1;
    std::uint64_t ViewByCollectionID = 0xFFFFFFFFu;
    LONG ColumnAutoWidth = 0;
    LONG GroupByID = 0;
    LONG GroupReverse = 0;
    LONG GroupingFieldTag = -1;
    LONG ShowAllFiles = 1;
    LONG ShowImageFiles = 1;
    LONG ShowMediaFiles = 1;
    LONG ShowArchiveFiles = 1;
    LONG ShowFolders = 1;
    LONG ShowHiddenFiles = 0;
    LONG ShowThmFiles = 0;
    LONG ShowXmpFiles = 0;
    LONG ShowOrphanFiles = 1;
    LONG ImportExifMetadata = 1;
    LONG DBDateMode = 1;
    LONG AlwaysExcludeRemovableDrives = 1;
    LONG AlwaysExcludeCDDrives = 1;
    LONG EmbedPendingForTagged = 0;

protected:
    // The values under the group's own key.
    void WriteValues(OptionsValueWriter& writer) override;

private:
    void LoadFieldLists(const CRegistryKey& key);
    void LoadColumns();
    void WriteColumnValues(OptionsValueWriter& writer) const;
    void WriteSecondWidthValues(OptionsValueWriter& writer) const;
    void SaveColumns();
    OptionsValueSnapshot Snapshot();

    bool m_sortColumnComputed = false;
    int m_sortColumnIndex = -1;
    OptionsValueSnapshot m_synced;
};
