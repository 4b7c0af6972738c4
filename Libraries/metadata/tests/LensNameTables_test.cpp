#include "metadata/tables/LensLookup.h"
#include "metadata/tables/LensNameTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

namespace {

struct TableShape
{
    std::size_t rows;
    std::size_t distinctKeys;
    std::size_t keysWithSeveralRows;
    std::size_t longestRun;
};

template <typename Entry>
TableShape ShapeOf(std::span<const Entry> table)
{
    TableShape shape{table.size(), 0, 0, 0};
    for (std::size_t i = 0; i < table.size();) {
        std::size_t run = 1;
        while (i + run < table.size() && table[i + run].key == table[i].key)
            ++run;
        ++shape.distinctKeys;
        shape.keysWithSeveralRows += run > 1 ? 1 : 0;
        shape.longestRun = std::max(shape.longestRun, run);
        i += run;
    }
    return shape;
}

template <typename Entry>
void ExpectShape(std::span<const Entry> table, TableShape expected, const char* tableName)
{
    SCOPED_TRACE(tableName);
    const TableShape shape = ShapeOf(table);
    EXPECT_EQ(shape.rows, expected.rows);
    EXPECT_EQ(shape.distinctKeys, expected.distinctKeys);
    EXPECT_EQ(shape.keysWithSeveralRows, expected.keysWithSeveralRows);
    EXPECT_EQ(shape.longestRun, expected.longestRun);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                               [](const Entry& a, const Entry& b) { return a.key < b.key; }));
    for (const Entry& row : table)
        EXPECT_NE(row.name[0], L'\0');
}

std::wstring DisplayName(const std::wstring& text, bool suffix)
{
    return GetLensDisplayName(text, suffix).get();
}

std::wstring NikonDisplayName(const std::wstring& text, bool suffix)
{
    return GetNikonLensDisplayName(text, suffix).get();
}

} // namespace

TEST(LensNameTables, EachTableHasItsRowCountsAndRuns)
{
    ExpectShape(CanonLensTable(), {334, 201, 41, 17}, "Canon");
    ExpectShape(NikonLensTable(), {513, 508, 5, 2}, "Nikon");
    ExpectShape(PentaxLensTable(), {281, 239, 15, 9}, "Pentax");
    ExpectShape(SamsungLensTable(), {18, 18, 0, 1}, "Samsung");
    ExpectShape(SonyLensTable(), {502, 229, 49, 56}, "Sony");
}

TEST(LensNameTables, FixedRowsStandWhereExpected)
{
    struct Case
    {
        const wchar_t* maker;
        int key;
        int runLength;
        std::wstring firstName;
    };
    const Case cases[] = {
        {L"CANON", 1, 1, L"Canon EF 50mm f/1.8"},
        {L"CANON", 4, 2, L"Canon EF 35-105mm f/3.5-4.5"},
        {L"CANON", 137, 17, L"Canon EF 85mm f/1.2L"},
        {L"CANON", 65535, 1, L"n/a"},
        {L"PENTAX", 0, 1, L"M-42 or No Lens"},
        {L"PENTAX", 256, 1, L"K-M Lens"},
        {L"PENTAX", 512, 1, L"A Series Lens"},
        {L"PENTAX", 768, 1, L"SIGMA"},
        {L"PENTAX", 1023, 9, L"Sigma 18-200mm F3.5-6.3 DC"},
        {L"SAMSUNG", 0, 1, L"Built - in or Manual Lens"},
        {L"SAMSUNG", 1, 1, L"Samsung NX 30mm F2 Pancake"},
        {L"SONY", 0, 1, L"Minolta AF 28 - 85mm F3.5 - 4.5 New"},
        {L"SONY", 128, 22, L"Tamron or Sigma Lens(128)"},
        {L"SONY", 255, 10, L"Tamron Lens(255)"},
        {L"SONY", 6553, 56, L"E - Mount, T - Mount, no lens"},
        {L"SONY", 65535, 56, L"E - Mount, T - Mount, no lens"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.maker) + L"_" + std::to_wstring(c.key));
        const int index = FindLensIndex(c.maker, c.key);
        ASSERT_GE(index, 0);
        EXPECT_EQ(CountLensAlternatives(c.maker, index), c.runLength);
        EXPECT_EQ(DisplayName(LensKeyText(c.maker, c.key), false), c.firstName);
    }
    EXPECT_EQ(std::wstring(CanonLensTable()[FindLensIndex(L"CANON", 4) + 1].name), L"Sigma UC Zoom 35-135mm f/4-5.6");
    EXPECT_EQ(std::wstring(CanonLensTable()[FindLensIndex(L"CANON", 33)].name).rfind(L"Voigtlander", 0), 0u);
    EXPECT_EQ(CountLensAlternatives(L"CANON", FindLensIndex(L"CANON", 33)), 15);
    EXPECT_EQ(std::wstring(SonyLensTable()[FindLensIndex(L"SONY", 6553) + 1].name), L"Sony E 16mm F2.8");
    EXPECT_EQ(FindLensIndex(L"SONY", 65535) + 56, static_cast<int>(SonyLensTable().size()));
    EXPECT_EQ(CanonLensTable().back().key, 65535);
}

TEST(LensNameTables, SamsungKeysAreZeroToFifteenThenTwentyAndTwentyOne)
{
    std::vector<int> keys;
    for (const LensNameEntry& row : SamsungLensTable())
        keys.push_back(row.key);
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 21}));
}

TEST(LensLookup, FindsFirstRowOfRunAndIgnoresMakerCase)
{
    EXPECT_EQ(FindLensIndex(L"CANON", 1), 0);
    EXPECT_EQ(FindLensIndex(L"sony", 0), 0);
    EXPECT_EQ(FindLensIndex(L"Canon", 4), FindLensIndex(L"CANON", 4));
    // The row before the run carries another key, whichever row of the run the search hit.
    const int index = FindLensIndex(L"CANON", 137);
    EXPECT_NE(CanonLensTable()[index - 1].key, 137);
    // The key is taken as 16 bits.
    EXPECT_EQ(FindLensIndex(L"CANON", 65537), 0);
    EXPECT_EQ(FindLensIndex(L"CANON", -1), FindLensIndex(L"CANON", 65535));
}

TEST(LensLookup, UnknownMakerKeyOrIndexGivesNothing)
{
    EXPECT_EQ(FindLensIndex(L"OLYMPUS", 1), -1);
    EXPECT_EQ(FindLensIndex(L"NIKON", 1), -1);
    EXPECT_EQ(FindLensIndex(L"SAMSUNG", 16), -1);
    EXPECT_EQ(FindLensIndex(L"", 0), -1);
    EXPECT_EQ(CountLensAlternatives(L"OLYMPUS", 0), 0);
    EXPECT_EQ(CountLensAlternatives(L"CANON", -1), 0);
    EXPECT_EQ(CountLensAlternatives(L"CANON", 334), 0);
    EXPECT_EQ(CountNikonLensAlternatives(513), 0);
    EXPECT_EQ(CountNikonLensAlternatives(-1), 0);
    EXPECT_EQ(FindNikonLensIndex(0), -1);
}

TEST(LensLookup, KeyTexts)
{
    EXPECT_EQ(LensKeyText(L"CANON", 4143), L"CANON_4143");
    EXPECT_EQ(NikonLensKeyText(0x00361C2D343C0006ull), L"NIKON_361C2D-343C0006");
    EXPECT_EQ(NikonLensKeyText(1), L"NIKON_0-1");
}

TEST(LensLookup, DisplayNamesOfSixteenBitMakers)
{
    struct Case
    {
        std::wstring text;
        bool suffix;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"CANON_1", true, L"Canon EF 50mm f/1.8"},
        {L"CANON_4", false, L"Canon EF 35-105mm f/3.5-4.5"},
        {L"CANON_4", true, L"Canon EF 35-105mm f/3.5-4.5 or Other Lens"},
        {L"CANON_65535", true, L"n/a"},
        {L"CANON_65537", false, L"Canon EF 50mm f/1.8"},
        // A run of digits beyond the 32-bit range stops at its end (0x7FFFFFFF,
        // whose low half is 65535) instead of wrapping to an arbitrary key.
        {L"CANON_99999999999999999999999", false, L"n/a"},
        {L"CANON_4294967297", false, L"n/a"},
        {L"CANON_-99999999999999999999999", false, L"CANON_-99999999999999999999999"},
        {L"canon_1", false, L"Canon EF 50mm f/1.8"},
        {L"SONY_65535", true, L"E - Mount, T - Mount, no lens or Other Lens"},
        {L"SAMSUNG_16", true, L"SAMSUNG_16"},
        {L"SAMSUNG_21", true, L"Samsung NX 300mm F2.8 ED OIS"},
        {L"OLYMPUS_5", true, L"OLYMPUS_5"},
        {L"CANON1", true, L"CANON1"},
        {L"", true, L""},
        {L"CANON_", true, L"CANON_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DisplayName(c.text, c.suffix), c.expected);
    }
}

TEST(LensLookup, DisplayNamesOfNikonKeys)
{
    struct Case
    {
        std::wstring text;
        bool suffix;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"NIKON_0-1", true, L"Manual Lens No CPU"},
        {L"NIKON_0-E112", false, L"TC - 17E II"},
        {L"nikon_0-e112", false, L"TC - 17E II"},
        {L"NIKON_4848-53530001", false, L"Loreo 40mm F11 - 22 3D Lens in a Cap 9005"},
        {L"NIKON_1234", true, L"NIKON_1234"},
        {L"OLYMPUS_5", true, L"OLYMPUS_5"},
        {L"NIKON0-1", true, L"NIKON0-1"},
        {L"NIKON_0-2", true, L"NIKON_0-2"},
        {L"NIKON_FFFFFFFFFF-1", true, L"NIKON_FFFFFFFFFF-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NikonDisplayName(c.text, c.suffix), c.expected);
    }
    EXPECT_EQ(FindNikonLensIndex(1), 0);
    EXPECT_GE(FindNikonLensIndex(0xF10C), 0);
    EXPECT_GE(FindNikonLensIndex(0xF218), 0);
}

TEST(LensLookup, EveryKeyOfEveryTableRoundTripsThroughItsKeyText)
{
    for (const char* maker : {"CANON", "PENTAX", "SAMSUNG", "SONY"}) {
        const std::wstring makerName(maker, maker + std::char_traits<char>::length(maker));
        const auto table = makerName == L"CANON" ? CanonLensTable()
                           : makerName == L"PENTAX" ? PentaxLensTable()
                           : makerName == L"SAMSUNG" ? SamsungLensTable()
                                                     : SonyLensTable();
        for (std::size_t i = 0; i < table.size(); ++i) {
            const int first = FindLensIndex(makerName, table[i].key);
            ASSERT_GE(first, 0);
            EXPECT_EQ(DisplayName(LensKeyText(makerName, table[i].key), false), table[first].name);
        }
    }
    for (const NikonLensNameEntry& row : NikonLensTable()) {
        const int first = FindNikonLensIndex(row.key);
        ASSERT_GE(first, 0);
        EXPECT_EQ(NikonDisplayName(NikonLensKeyText(row.key), false), NikonLensTable()[first].name);
    }
}
