#include "metadata/tables/MetadataFieldIdTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

int IndexOf(const wchar_t* name)
{
    const auto table = SortedMetadataFieldIdTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (std::wstring(table[i].name) == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace

TEST(MetadataFieldIdTable, HoldsOneHundredEightyNineUniqueFieldsInOrdinalOrder)
{
    EXPECT_EQ(MetadataFieldCount(), 189u);
    const auto table = SortedMetadataFieldIdTable();
    ASSERT_EQ(table.size(), 189u);
    std::set<std::wstring> names;
    std::set<int> ids;
    for (const MetadataFieldIdEntry& row : table) {
        EXPECT_EQ(std::wstring(row.name).rfind(L"MDSF_", 0), 0u) << row.name;
        names.insert(row.name);
        ids.insert(row.fieldId);
    }
    EXPECT_EQ(names.size(), 189u);
    EXPECT_EQ(ids.size(), 189u);
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(CompareMetadataFieldNames(table[i - 1].name, table[i].name), 0);
    // The end record stays behind the sorted records.
    EXPECT_EQ(table.data()[table.size()].name[0], L'\0');
    EXPECT_EQ(table.data()[table.size()].fieldId, -1);
}

TEST(MetadataFieldIdTable, OrdinalOrderPutsPrefixFirst)
{
    EXPECT_LT(IndexOf(L"MDSF_DB_AUTHOR"), IndexOf(L"MDSF_DB_CAPTION"));
    EXPECT_LT(IndexOf(L"MDSF_EXIF_GPSALTITUDE"), IndexOf(L"MDSF_EXIF_GPSALTITUDEREF"));
    EXPECT_LT(CompareMetadataFieldNames(L"MDSF_Z", L"MDSF_a"), 0);
    EXPECT_EQ(CompareMetadataFieldNames(L"MDSF", L"MDSF"), 0);
}

TEST(MetadataFieldIdTable, FindByName)
{
    struct Case
    {
        std::wstring name;
        int fieldId; // -1: not found
        BOOL importFlag;
        unsigned exifTag;
    };
    const Case cases[] = {
        {L"MDSF_EXIF_MAKE", 58, FALSE, 271},
        {L"MDSF_IPTC_CITY", 502, TRUE, 0},
        {L"MDSF_DB_AUTHOR", 17, TRUE, 0},
        {L"MDSF_DB_COLLECTIONS", 32, TRUE, 0},
        {L"MDSF_IMAGE_DIMENSIONS", 52, FALSE, 0},
        {L"MDSF_EXIF_CAPTION", 53, TRUE, 1},
        {L"MDSF_EXIF_PAGENUMBER", 55, FALSE, 8},
        {L"MDSF_EXIF_COMMENT", 56, TRUE, 11},
        {L"MDSF_EXIF_COPYRIGHT", 72, TRUE, 33432},
        {L"MDSF_EXIF_SUBJECTAREA", 123, FALSE, 37396},
        {L"MDSF_EXIF_GPSALTITUDE", 149, FALSE, 0},
        {L"MDSF_EXIF_GPSALTITUDEREF", 148, FALSE, 0},
        {L"MDSF_EXIF_GPSDIFFERENTIAL", 173, FALSE, 0},
        {L"MDSF_IPTC_FIXTUREINDENTIFIER", 493, TRUE, 0},
        {L"MDSF_IPTC_PROVICESTATE", 504, TRUE, 0},
        {L"MDSF_IPTC_TRANSMISSIONREFERNCE", 507, TRUE, 0},
        {L"MDSF_IPTC_CREATORCONTACTINFO_WEBURLS", 525, TRUE, 0},
        {L"MDSF_MEDIA_TYPE", 175, FALSE, 0},
        {L"MDSF_MEDIA_MP3ID3_ORIGINAL", 198, FALSE, 0},
        // Spelling, case, prefixes and the empty name find nothing.
        {L"MDSF_IPTC_FIXTUREIDENTIFIER", -1, FALSE, 0},
        {L"mdsf_exif_make", -1, FALSE, 0},
        {L"MDSF_EXIF_MAK", -1, FALSE, 0},
        {L"MDSF_EXIF_MAKE ", -1, FALSE, 0},
        {L"", -1, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MetadataFieldIdEntry* row = FindMetadataFieldByName(c.name.c_str());
        if (c.fieldId < 0) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->fieldId, c.fieldId);
        EXPECT_EQ(row->importFlag, c.importFlag);
        EXPECT_EQ(row->exifTag, c.exifTag);
    }
    EXPECT_EQ(FindMetadataFieldByName(nullptr), nullptr);
}

TEST(MetadataFieldIdTable, KeysOfFiftyFiveCharactersOrMoreFindNothing)
{
    // The longest real name has 41 characters; pad one out past the key buffer.
    std::wstring name = L"MDSF_IPTC_CREATORCONTACTINFO_EMAILADDRESS";
    ASSERT_NE(FindMetadataFieldByName(name.c_str()), nullptr);
    name.resize(54, L'X');
    EXPECT_EQ(FindMetadataFieldByName(name.c_str()), nullptr);
    name.resize(55, L'X');
    EXPECT_EQ(FindMetadataFieldByName(name.c_str()), nullptr);
    name.resize(500, L'X');
    EXPECT_EQ(FindMetadataFieldByName(name.c_str()), nullptr);
}

TEST(MetadataFieldIdTable, ImportFlagsOfTheGroups)
{
    int imported = 0;
    for (const MetadataFieldIdEntry& row : SortedMetadataFieldIdTable()) {
        imported += row.importFlag ? 1 : 0;
        if (row.fieldId >= 143 && row.fieldId <= 198) {
            EXPECT_FALSE(row.importFlag) << row.name; // GPS and media fields
        }
        if (row.fieldId >= 488) {
            EXPECT_TRUE(row.importFlag) << row.name; // IPTC fields
        }
    }
    EXPECT_EQ(imported, 55);
}

TEST(MetadataFieldIdTable, ConcurrentSortRequestsAndSearchesAgree)
{
    // Every online context asks for the sort when it is built, possibly while
    // other threads search; each search must still find every name.
    std::vector<std::wstring> names;
    for (const MetadataFieldIdEntry& row : SortedMetadataFieldIdTable())
        names.emplace_back(row.name);
    std::atomic<int> misses{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 20; ++round) {
                SortMetadataFieldIdTable();
                for (const std::wstring& name : names)
                    if (FindMetadataFieldByName(name.c_str()) == nullptr)
                        ++misses;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(misses.load(), 0);
}
