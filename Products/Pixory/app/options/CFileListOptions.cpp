#include "app/options/CFileListOptions.h"

#include "app/options/DwordOptionTable.h"
#include "app/options/OptionsDpi.h"
#include "app/options/PrefixedValueWriter.h"

#include <cstdio>
#include <string>

namespace {

using F = CFileListOptions;

// The registry compares names without case: Load's "FilmstripMode" and this
// "FilmStripMode" are one value.
constexpr DwordOption<F> kFileListDwords[] = {
    Resettable(L"HighlightSortColumn", &F::HighlightSortColumn, 1, 1),
    Kept(L"SortReverse", &F::SortReverse, 0),
    Resettable(L"ShowInfoTips", &F::ShowInfoTips, 0, 0),
    Resettable(L"ShowPopupsWithShift", &F::ShowPopupsWithShift, 0, 0),
    Resettable(L"AutoHideInfoTips", &F::AutoHideInfoTips, 0, 0),
    Resettable(L"ShowTextInfoTips", &F::ShowTextInfoTips, 0, 0),
    Resettable(L"ShowTipThumbs", &F::ShowTipThumbs, 0, 0),
    Resettable(L"ShowGrid", &F::ShowGrid, 0, 0),
    Resettable(L"FullRowSelect", &F::FullRowSelect, 1, 1),
    Kept(L"FilmStripMode", &F::FilmstripMode, 0),
    Resettable(L"GroupArchives", &F::GroupArchives, 0, 0),
    Resettable(L"AutoSelectNewFiles", &F::AutoSelectNewFiles, 1, 1),
    Resettable(L"AutoRefresh", &F::AutoRefresh, 1, 1),
    Kept(L"FLStyle", &F::FLStyle, 0),
    Resettable(L"UseAnimations", &F::UseAnimations, 1, 1),
    Resettable(L"ClickToRename", &F::ClickToRename, 1, 1),
    Resettable(L"UseEmbeddedThumbnails", &F::UseEmbeddedThumbnails, 1, 1),
    Resettable(L"GenerateHighQualityThumb", &F::GenerateHighQualityThumb, 1, 1),
    Resettable(L"UseSmartCompare", &F::UseSmartCompare, 1, 1),
    Kept(L"ShowFilelistToolbar", &F::ShowFilelistToolbar, 1),
    Kept(L"ShowFilelistBottomToolbar", &F::ShowFilelistBottomToolbar, 1),
    Resettable(L"HighlightStyle", &F::HighlightStyle, 2, 2),
    Resettable(L"RememberFolderSort", &F::RememberFolderSort, 1, 1),
    Kept(L"ViewByRating", &F::ViewByRating, -1),
    Kept(L"ViewByCategory", &F::ViewByCategory, -1),
    Kept(L"ViewByCollection", &F::ViewByCollection, -1),
    Resettable(L"ColumnAutoWidth", &F::ColumnAutoWidth, 0, 0),
    Kept(L"GroupByID", &F::GroupByID, 0),
    Kept(L"GroupReverse", &F::GroupReverse, 0),
    Kept(L"GroupingFieldTag", &F::GroupingFieldTag, -1),
    Resettable(L"ShowAllFiles", &F::ShowAllFiles, 1, 1),
    Resettable(L"ShowImageFiles", &F::ShowImageFiles, 1, 1),
    Resettable(L"ShowMediaFiles", &F::ShowMediaFiles, 1, 1),
    Resettable(L"ShowArchiveFiles", &F::ShowArchiveFiles, 1, 1),
    Resettable(L"ShowFolders", &F::ShowFolders, 1, 1),
    Resettable(L"ShowHiddenFiles", &F::ShowHiddenFiles, 0, 0),
    Resettable(L"ShowThmFiles", &F::ShowThmFiles, 0, 0),
    Resettable(L"ShowXmpFiles", &F::ShowXmpFiles, 0, 0),
    Resettable(L"ShowOrphanFiles", &F::ShowOrphanFiles, 1, 1),
    Resettable(L"ImportExifMetadata", &F::ImportExifMetadata, 1, 1),
    Resettable(L"DBDateMode", &F::DBDateMode, 1, 1),
    Resettable(L"AlwaysExcludeRemovableDrives", &F::AlwaysExcludeRemovableDrives, 1, 1),
    Resettable(L"AlwaysExcludeCDDrives", &F::AlwaysExcludeCDDrives, 1, 1),
    Resettable(L"EmbedPendingForTagged", &F::EmbedPendingForTagged, 0, 0),
};

constexpr DWORD kNoViewById = 0xFFFFFFFFu;
constexpr int kDefaultColumnWidth = 100;

// "%02d" formatted into a pattern such as L"Column%02dWidth".
std::wstring Numbered(const wchar_t* pattern, int n)
{
    wchar_t name[64];
    std::swprintf(name, sizeof name / sizeof name[0], pattern, n);
    return name;
}

std::wstring SubKeyPath(const std::wstring& keyPath, const wchar_t* subKey) { return keyPath + L"\\" + subKey; }

// Opens an existing sub-key for reading only.
void OpenForReading(CRegistryKey& key, const std::wstring& path) { key.SetReadKey(HKEY_CURRENT_USER, path.c_str()); }

struct FieldListNames {
    const wchar_t* count;
    const wchar_t* group;
    const wchar_t* entryCount;
    const wchar_t* tag;
};

constexpr FieldListNames kTilesNames{L"TilesModeItemCount", L"Tiles%02dGroup", L"Tiles%02dCount", L"Tiles%02dTag"};
constexpr FieldListNames kThumbsNames{L"ThumbsModeItemCount", L"Thumbs%02dGroup", L"Thumbs%02dCount", L"Thumbs%02dTag"};
constexpr FieldListNames kInfoTipsNames{L"InfoTipsModeItemCount", L"InfoTips%02dGroup", L"InfoTips%02dCount",
                                        L"InfoTips%02dTag"};

// Counts are read as stored, so their sum is taken in 32 bits that wrap
// round; a signed sum could overflow.
LONG AddCount(LONG total, LONG count)
{
    return static_cast<LONG>(static_cast<DWORD>(total) + static_cast<DWORD>(count));
}

// Reads `number` entries into the emptied table; returns the sum of Counts.
LONG ReadFieldEntries(const CRegistryKey& key, const FieldListNames& names, LONG number, CTilesInfoTable& table)
{
    LONG total = 0;
    for (LONG i = 0; i < number; ++i) {
        auto* entry = new CTilesInfo;
        entry->Group = static_cast<LONG>(key.ReadDword(Numbered(names.group, i).c_str(), 0));
        entry->Count = static_cast<LONG>(key.ReadDword(Numbered(names.entryCount, i).c_str(), 1));
        entry->Tag = static_cast<LONG>(key.ReadDword(Numbered(names.tag, i).c_str(), 0));
        total = AddCount(total, entry->Count);
        table.Add(entry);
    }
    return total;
}

// The stored count, or `absent` when there is none; a count beyond the
// bound is treated as absent.
LONG ReadCount(const CRegistryKey& key, const wchar_t* name, LONG absent)
{
    DWORD size = 0;
    if (key.QueryValue(name, nullptr, &size) != ERROR_SUCCESS || size > 4)
        return absent;
    LONG count = static_cast<LONG>(key.ReadDword(name, static_cast<DWORD>(absent)));
    return count > F::kMaxStoredEntries ? absent : count;
}

void WriteFieldEntries(OptionsValueWriter& writer, const FieldListNames& names, LONG count,
                       const CTilesInfoTable& table)
{
    writer.WriteInt(names.count, count);
    int i = 0;
    for (const CTilesInfo* entry : table) {
        writer.WriteInt(Numbered(names.entryCount, i).c_str(), entry->Count);
        writer.WriteInt(Numbered(names.tag, i).c_str(), entry->Tag);
        writer.WriteInt(Numbered(names.group, i).c_str(), entry->Group);
        ++i;
    }
}

void EmptyOwned(CTilesInfoTable& table)
{
    table.RemoveAll();
    table.SetOwnsElements(TRUE);
}

// The list's table takes over the given entries; returns the sum of Counts.
LONG TakeOver(CTilesInfoTable& list, CTilesInfoTable& given)
{
    EmptyOwned(list);
    LONG total = 0;
    for (CTilesInfo* entry : given) {
        list.Add(entry);
        if (entry)
            total = AddCount(total, entry->Count);
    }
    given.SetOwnsElements(FALSE);
    return total;
}

void ShareWith(const CTilesInfoTable& list, CTilesInfoTable& given)
{
    given.RemoveAll();
    given.SetOwnsElements(FALSE);
    for (CTilesInfo* entry : list)
        given.Add(entry);
}

}  // namespace

CFileListOptions::CFileListOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath)
{
    Columns.SetOwnsElements(TRUE);
    TilesList.SetOwnsElements(TRUE);
    ThumbsList.SetOwnsElements(TRUE);
    InfoTipsList.SetOwnsElements(TRUE);
    Load();
}

CFileListOptions::~CFileListOptions()
{
    if (!(Snapshot().Values() == m_synced.Values()))
        Save();
}

void CFileListOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kFileListDwords);
    ViewByCategoryID = key.ReadDword(L"ViewByCategoryID", kNoViewById);
    ViewByCollectionID = key.ReadDword(L"ViewByCollectionID", kNoViewById);
    SortColumnSuppressed = 0;
    LoadFieldLists(key);
    key.Close();
    LoadColumns();
    m_synced = Snapshot();
}

void CFileListOptions::LoadFieldLists(const CRegistryKey& key)
{
    EmptyOwned(TilesList);
    LONG tiles = ReadCount(key, kTilesNames.count, 0);
    if (tiles > 0)
        ReadFieldEntries(key, kTilesNames, tiles, TilesList);
    TilesCount = TilesList.GetCount();

    EmptyOwned(ThumbsList);
    LONG thumbs = ReadCount(key, kThumbsNames.count, 0);
    ThumbsTotal = thumbs > 0 ? ReadFieldEntries(key, kThumbsNames, thumbs, ThumbsList) : 0;
    ThumbsCount = ThumbsList.GetCount();

    EmptyOwned(InfoTipsList);
    LONG infoTips = ReadCount(key, kInfoTipsNames.count, -1);
    InfoTipsTotal = 0;
    if (infoTips > 0) {
        InfoTipsTotal = ReadFieldEntries(key, kInfoTipsNames, infoTips, InfoTipsList);
        InfoTipsCount = InfoTipsList.GetCount();
    } else {
        InfoTipsCount = infoTips;
    }
}

void CFileListOptions::LoadColumns()
{
    Columns.RemoveAll();
    Columns.SetOwnsElements(TRUE);
    ColumnOrder.clear();
    ColumnWidths.clear();
    SecondWidths.clear();
    m_sortColumnComputed = false;

    CRegistryKey columns;
    OpenForReading(columns, SubKeyPath(GetKeyPath(), L"Columns"));
    const LONG count = ReadCount(columns, L"ColCount", 0);
    if (count > 0) {
        SortFieldTag = static_cast<LONG>(columns.ReadDword(L"SortFieldTag", static_cast<DWORD>(SortFieldTag)));
        UserSortFieldTag = static_cast<LONG>(columns.ReadDword(L"UserSortFieldTag", static_cast<DWORD>(-1)));
        if (UserSortFieldTag != -1)
            UserSortFlag = 1;
        for (LONG i = 0; i < count; ++i) {
            auto* column = new ColumnInfo;
            column->Group = static_cast<LONG>(columns.ReadDword(Numbered(L"Column%02dGroup", i).c_str(), -1));
            ColumnOrder.push_back(static_cast<LONG>(columns.ReadDword(Numbered(L"Sort%02d", i).c_str(), 0)));
            ColumnWidths.push_back(
                OptionsDpi::ScaleX(static_cast<LONG>(columns.ReadDword(Numbered(L"Column%02dWidth", i).c_str(), 0))));
            column->Tag = static_cast<LONG>(columns.ReadDword(Numbered(L"Column%02dTag", i).c_str(), -1));
            column->Position = -1;
            Columns.Add(column);
        }
    }
    columns.Close();

    CRegistryKey second;
    OpenForReading(second, SubKeyPath(GetKeyPath(), L"TPColumns"));
    for (LONG i = 0; i < count; ++i)
        SecondWidths.push_back(
            OptionsDpi::ScaleX(static_cast<LONG>(second.ReadDword(Numbered(L"Column%02dWidth", i).c_str(), 0))));
}

void CFileListOptions::WriteValues(OptionsValueWriter& writer)
{
    WriteDwordOptions(writer, *this, kFileListDwords);
    writer.WriteDword(L"ViewByCategoryID", static_cast<DWORD>(ViewByCategoryID & 0xFFFFFFFFu));
    writer.WriteDword(L"ViewByCollectionID", static_cast<DWORD>(ViewByCollectionID & 0xFFFFFFFFu));
    WriteFieldEntries(writer, kTilesNames, TilesCount, TilesList);
    WriteFieldEntries(writer, kThumbsNames, ThumbsCount, ThumbsList);
    WriteFieldEntries(writer, kInfoTipsNames, InfoTipsCount, InfoTipsList);
}

// The arrays are kept as long as the column table by SetColumns; a shorter
// array (a caller's direct change) writes zeros for the missing entries.
void CFileListOptions::WriteColumnValues(OptionsValueWriter& writer) const
{
    const int count = Columns.GetCount();
    writer.WriteInt(L"ColCount", count);
    writer.WriteInt(L"SortFieldTag", SortFieldTag);
    if (UserSortFlag)
        writer.WriteInt(L"UserSortFieldTag", UserSortFieldTag);
    for (int i = 0; i < count; ++i) {
        const ColumnInfo* column = Columns.GetAt(i);
        writer.WriteInt(Numbered(L"Sort%02d", i).c_str(), i < static_cast<int>(ColumnOrder.size()) ? ColumnOrder[i] : 0);
        writer.WriteInt(Numbered(L"Column%02dTag", i).c_str(), column ? column->Tag : -1);
        writer.WriteInt(Numbered(L"Column%02dGroup", i).c_str(), column ? column->Group : -1);
        LONG width = i < static_cast<int>(ColumnWidths.size()) ? ColumnWidths[i] : 0;
        writer.WriteInt(Numbered(L"Column%02dWidth", i).c_str(), OptionsDpi::UnscaleX(width));
    }
}

void CFileListOptions::WriteSecondWidthValues(OptionsValueWriter& writer) const
{
    for (int i = 0; i < Columns.GetCount(); ++i) {
        LONG width = i < static_cast<int>(SecondWidths.size()) ? SecondWidths[i] : 0;
        writer.WriteInt(Numbered(L"Column%02dWidth", i).c_str(), OptionsDpi::UnscaleX(width));
    }
}

void CFileListOptions::SaveColumns()
{
    CRegistryKey columns;
    columns.Open(HKEY_CURRENT_USER, SubKeyPath(GetKeyPath(), L"Columns").c_str());
    RegistryValueWriter columnWriter(columns);
    WriteColumnValues(columnWriter);
    columns.Close();

    CRegistryKey second;
    second.Open(HKEY_CURRENT_USER, SubKeyPath(GetKeyPath(), L"TPColumns").c_str());
    RegistryValueWriter secondWriter(second);
    WriteSecondWidthValues(secondWriter);
}

void CFileListOptions::Save()
{
    {
        CRegistryKey key;
        OpenKey(key);
        RegistryValueWriter writer(key);
        WriteDwordOptions(writer, *this, kFileListDwords);
        writer.WriteDword(L"ViewByCategoryID", static_cast<DWORD>(ViewByCategoryID & 0xFFFFFFFFu));
        writer.WriteDword(L"ViewByCollectionID", static_cast<DWORD>(ViewByCollectionID & 0xFFFFFFFFu));
    }
    SaveColumns();
    {
        CRegistryKey key;
        OpenKey(key);
        RegistryValueWriter writer(key);
        WriteFieldEntries(writer, kTilesNames, TilesCount, TilesList);
        WriteFieldEntries(writer, kThumbsNames, ThumbsCount, ThumbsList);
        WriteFieldEntries(writer, kInfoTipsNames, InfoTipsCount, InfoTipsList);
    }
    m_synced = Snapshot();
}

OptionsValueSnapshot CFileListOptions::Snapshot()
{
    OptionsValueSnapshot snapshot;
    WriteValues(snapshot);
    PrefixedValueWriter columns(snapshot, L"Columns\\");
    WriteColumnValues(columns);
    PrefixedValueWriter second(snapshot, L"TPColumns\\");
    WriteSecondWidthValues(second);
    return snapshot;
}

void CFileListOptions::Reset() { ResetDwordOptions(*this, kFileListDwords); }

void CFileListOptions::SetTiles(CTilesInfoTable& table)
{
    TakeOver(TilesList, table);
    TilesCount = TilesList.GetCount();
}

void CFileListOptions::SetThumbs(CTilesInfoTable& table)
{
    ThumbsTotal = TakeOver(ThumbsList, table);
    ThumbsCount = ThumbsList.GetCount();
}

void CFileListOptions::SetInfoTips(CTilesInfoTable& table)
{
    InfoTipsTotal = TakeOver(InfoTipsList, table);
    InfoTipsCount = InfoTipsList.GetCount();
}

void CFileListOptions::GetTiles(CTilesInfoTable& table) { ShareWith(TilesList, table); }

void CFileListOptions::GetThumbs(CTilesInfoTable& table) { ShareWith(ThumbsList, table); }

void CFileListOptions::GetInfoTips(CTilesInfoTable& table) { ShareWith(InfoTipsList, table); }

void CFileListOptions::SetColumns(ColumnInfoTable& table)
{
    m_sortColumnComputed = false;
    Columns.RemoveAll();
    Columns.SetOwnsElements(TRUE);
    for (ColumnInfo* column : table)
        Columns.Add(column);
    table.SetOwnsElements(FALSE);
    const int count = Columns.GetCount();
    ColumnOrder.resize(count);
    for (int i = 0; i < count; ++i)
        ColumnOrder[i] = i;
    ColumnWidths.assign(count, OptionsDpi::ScaleX(kDefaultColumnWidth));
    SecondWidths.assign(count, OptionsDpi::ScaleX(kDefaultColumnWidth));
}

void CFileListOptions::SetColumnOrder(const LONG* order)
{
    if (!order)
        return;
    ColumnOrder.assign(order, order + Columns.GetCount());
}

bool CFileListOptions::GetSortColumnIndex(int& index)
{
    if (!m_sortColumnComputed) {
        m_sortColumnIndex = -1;
        for (int i = 0; i < Columns.GetCount(); ++i) {
            const ColumnInfo* column = Columns.GetAt(i);
            if (column && column->Tag == SortFieldTag) {
                m_sortColumnIndex = i;
                break;
            }
        }
        m_sortColumnComputed = true;
    }
    if (m_sortColumnIndex == -1 || SortColumnSuppressed != 0)
        return false;
    index = m_sortColumnIndex;
    return true;
}
