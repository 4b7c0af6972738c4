#include "app/options/CFileListOptions.h"

#include "OptionsTestRegistry.h"
#include "app/options/COptions.h"
#include "app/options/OptionsDpi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;

const std::wstring kColumnsPath = std::wstring(kProductKey) + L"\\Columns";
const std::wstring kSecondPath = std::wstring(kProductKey) + L"\\TPColumns";

std::wstring Numbered(const wchar_t* pattern, int n)
{
    wchar_t name[64];
    std::swprintf(name, 64, pattern, n);
    return name;
}

void StoreColumns(int count, LONG width)
{
    OptionsTestRegistry::WriteDword(L"ColCount", count, kColumnsPath.c_str());
    OptionsTestRegistry::WriteDword(L"SortFieldTag", 11, kColumnsPath.c_str());
    for (int i = 0; i < count; ++i) {
        OptionsTestRegistry::WriteDword(Numbered(L"Column%02dTag", i).c_str(), 10 + i, kColumnsPath.c_str());
        OptionsTestRegistry::WriteDword(Numbered(L"Column%02dGroup", i).c_str(), 1, kColumnsPath.c_str());
        OptionsTestRegistry::WriteDword(Numbered(L"Column%02dWidth", i).c_str(), width, kColumnsPath.c_str());
        OptionsTestRegistry::WriteDword(Numbered(L"Sort%02d", i).c_str(), count - 1 - i, kColumnsPath.c_str());
    }
}

DWORD StoredDword(const std::wstring& path, const std::wstring& name)
{
    auto value = OptionsTestRegistry::Read(HKEY_CURRENT_USER, path.c_str(), name.c_str());
    if (value.bytes.size() != 4)
        return 0xBADu;
    return value.bytes[0] | (value.bytes[1] << 8) | (value.bytes[2] << 16) | (DWORD(value.bytes[3]) << 24);
}

ColumnInfoTable OwnedColumns(std::vector<LONG> tags)
{
    ColumnInfoTable table;
    table.SetOwnsElements(TRUE);
    for (LONG tag : tags)
        table.Add(new ColumnInfo{tag, 1, 0});
    return table;
}

class CFileListOptionsTest : public ::testing::Test {
protected:
    ~CFileListOptionsTest() override { OptionsDpi::Set(96, 96); }

    OptionsTestRegistry m_registry;
};

TEST_F(CFileListOptionsTest, AFreshKeyHasNoLayoutAndInfoTipsNotConfigured)
{
    CFileListOptions options(kProductKey);
    EXPECT_EQ(options.GetColumnCount(), 0);
    EXPECT_TRUE(options.ColumnOrder.empty());
    EXPECT_EQ(options.TilesCount, 0);
    EXPECT_EQ(options.InfoTipsCount, -1);
    EXPECT_EQ(options.ViewByCategoryID, 0xFFFFFFFFu);
    int index = 0;
    EXPECT_FALSE(options.GetSortColumnIndex(index));
}

TEST_F(CFileListOptionsTest, ColumnsLoadWithScaledWidthsAndSaveBackIn96DpiUnits)
{
    OptionsDpi::Set(144, 144);
    StoreColumns(3, 120);
    {
        CFileListOptions options(kProductKey);
        ASSERT_EQ(options.GetColumnCount(), 3);
        EXPECT_EQ(options.Columns.GetAt(2)->Tag, 12);
        EXPECT_EQ(options.Columns.GetAt(2)->Position, -1);
        EXPECT_EQ(options.ColumnWidths, (std::vector<LONG>{180, 180, 180}));
        EXPECT_EQ(options.ColumnOrder, (std::vector<LONG>{2, 1, 0}));
        // No "TPColumns" key: the second widths are zeros.
        EXPECT_EQ(options.SecondWidths, (std::vector<LONG>{0, 0, 0}));
        int index = -1;
        EXPECT_TRUE(options.GetSortColumnIndex(index));
        EXPECT_EQ(index, 1);
        options.SortColumnSuppressed = 1;
        EXPECT_FALSE(options.GetSortColumnIndex(index));
        options.Save();
    }
    EXPECT_EQ(StoredDword(kColumnsPath, L"Column01Width"), 120u);
    EXPECT_EQ(StoredDword(kSecondPath, L"Column02Width"), 0u);
    EXPECT_FALSE(OptionsTestRegistry::Read(HKEY_CURRENT_USER, kColumnsPath.c_str(), L"UserSortFieldTag").present);
}

TEST_F(CFileListOptionsTest, SavingFewerColumnsLeavesOldValuesThatTheCountHides)
{
    StoreColumns(8, 50);
    {
        CFileListOptions options(kProductKey);
        ColumnInfoTable five = OwnedColumns({1, 2, 3, 4, 5});
        options.SetColumns(five);
        EXPECT_FALSE(five.OwnsElements());
        EXPECT_EQ(options.ColumnOrder, (std::vector<LONG>{0, 1, 2, 3, 4}));
        EXPECT_EQ(options.ColumnWidths, (std::vector<LONG>(5, 100)));
        options.Save();
    }
    EXPECT_EQ(StoredDword(kColumnsPath, L"ColCount"), 5u);
    EXPECT_EQ(StoredDword(kColumnsPath, L"Column07Tag"), 17u);
    EXPECT_EQ(StoredDword(kSecondPath, L"Column04Width"), 100u);
    CFileListOptions options(kProductKey);
    EXPECT_EQ(options.GetColumnCount(), 5);
}

TEST_F(CFileListOptionsTest, ADamagedColumnCountGivesNoColumns)
{
    for (DWORD count : {DWORD(0), DWORD(CFileListOptions::kMaxStoredEntries + 1), 0xFFFFFFFFu}) {
        OptionsTestRegistry fresh;
        OptionsTestRegistry::WriteDword(L"ColCount", count, kColumnsPath.c_str());
        CFileListOptions options(kProductKey);
        EXPECT_EQ(options.GetColumnCount(), 0) << count;
    }
    OptionsTestRegistry::Write(HKEY_CURRENT_USER, kColumnsPath.c_str(), L"ColCount", REG_BINARY,
                               {3, 0, 0, 0, 0, 0, 0, 0});
    CFileListOptions options(kProductKey);
    EXPECT_EQ(options.GetColumnCount(), 0);
}

TEST_F(CFileListOptionsTest, TheSortColumnIsTheFirstMatchAndIsSearchedAgainAfterSetColumns)
{
    CFileListOptions options(kProductKey);
    options.SortFieldTag = 7;
    ColumnInfoTable columns = OwnedColumns({3, 7, 7});
    options.SetColumns(columns);
    int index = -1;
    ASSERT_TRUE(options.GetSortColumnIndex(index));
    EXPECT_EQ(index, 1);
    ColumnInfoTable others = OwnedColumns({7, 1});
    options.SetColumns(others);
    ASSERT_TRUE(options.GetSortColumnIndex(index));
    EXPECT_EQ(index, 0);
}

TEST_F(CFileListOptionsTest, FieldListsAreStoredWithTheirCountsAndTotals)
{
    {
        CFileListOptions options(kProductKey);
        CTilesInfoTable thumbs;
        thumbs.SetOwnsElements(TRUE);
        thumbs.Add(new CTilesInfo{86, 8, 2});
        thumbs.Add(new CTilesInfo{5, 1, 3});
        options.SetThumbs(thumbs);
        EXPECT_FALSE(thumbs.OwnsElements());
        EXPECT_EQ(options.ThumbsTotal, 5);
        CTilesInfoTable shared;
        options.GetThumbs(shared);
        EXPECT_FALSE(shared.OwnsElements());
        EXPECT_EQ(shared.GetAt(0), options.ThumbsList.GetAt(0));
        options.Save();
    }
    EXPECT_EQ(StoredDword(kProductKey, L"ThumbsModeItemCount"), 2u);
    EXPECT_EQ(StoredDword(kProductKey, L"Thumbs01Tag"), 5u);
    EXPECT_EQ(StoredDword(kProductKey, L"Thumbs01Group"), 1u);
    EXPECT_EQ(StoredDword(kProductKey, L"Thumbs01Count"), 3u);
    EXPECT_EQ(StoredDword(kProductKey, L"InfoTipsModeItemCount"), 0xFFFFFFFFu);
    CFileListOptions options(kProductKey);
    EXPECT_EQ(options.ThumbsCount, 2);
    EXPECT_EQ(options.ThumbsTotal, 5);
    EXPECT_EQ(options.ThumbsList.GetAt(0)->Tag, 86);
}

// The entries' counts come from the registry as they are: their sum wraps
// round in 32 bits rather than overflowing.
TEST_F(CFileListOptionsTest, HugeStoredEntryCountsSumWithoutOverflow)
{
    OptionsTestRegistry::WriteDword(L"ThumbsModeItemCount", 3, kProductKey);
    OptionsTestRegistry::WriteDword(L"InfoTipsModeItemCount", 2, kProductKey);
    for (int i = 0; i < 3; ++i)
        OptionsTestRegistry::WriteDword(Numbered(L"Thumbs%02dCount", i).c_str(), 0x7FFFFFFF, kProductKey);
    for (int i = 0; i < 2; ++i)
        OptionsTestRegistry::WriteDword(Numbered(L"InfoTips%02dCount", i).c_str(), 0x80000000u, kProductKey);
    CFileListOptions options(kProductKey);
    EXPECT_EQ(options.ThumbsCount, 3);
    EXPECT_EQ(options.ThumbsTotal, 0x7FFFFFFD);
    EXPECT_EQ(options.InfoTipsCount, 2);
    EXPECT_EQ(options.InfoTipsTotal, 0);

    CTilesInfoTable thumbs;
    thumbs.SetOwnsElements(TRUE);
    thumbs.Add(new CTilesInfo{1, 0, 0x7FFFFFFF});
    thumbs.Add(new CTilesInfo{2, 0, 1});
    options.SetThumbs(thumbs);
    EXPECT_EQ(options.ThumbsTotal, static_cast<LONG>(0x80000000u));
}

TEST_F(CFileListOptionsTest, ResetRestoresTheResettableValuesOnly)
{
    CFileListOptions options(kProductKey);
    options.SortReverse = 1;
    options.FLStyle = 4;
    options.ShowAllFiles = 0;
    options.Reset();
    EXPECT_EQ(options.ShowAllFiles, 1);
    EXPECT_EQ(options.SortReverse, 1);
    EXPECT_EQ(options.FLStyle, 4);
}

TEST_F(CFileListOptionsTest, TheBrowserAndRawFileListsKeepSeparateValues)
{
    {
        COptions store(kProductKey);
        store.GetFileListOptions().GetGuard()->FLStyle = 4;
        store.GetRawFileListOptions().GetGuard()->FLStyle = 1;
    }
    const std::wstring raw = std::wstring(kProductKey) + L"\\RawProcess";
    EXPECT_EQ(StoredDword(kProductKey, L"FLStyle"), 4u);
    EXPECT_EQ(StoredDword(raw, L"FLStyle"), 1u);
}

}  // namespace

namespace {

TEST_F(CFileListOptionsTest, TheFilmstripValueIsOneValueWhateverItsCase)
{
    OptionsTestRegistry::WriteDword(L"FilmstripMode", 1);
    CFileListOptions options(kProductKey);
    EXPECT_EQ(options.FilmstripMode, 1);
    options.FilmstripMode = 0;
    options.Save();
    EXPECT_EQ(StoredDword(kProductKey, L"FilmstripMode"), 0u);
}

}  // namespace
