#include "imaging/filters/tables/FilterOperationNameTable.h"

#include <gtest/gtest.h>

#include <set>

TEST(FilterOperationNameTable, LookupsByName)
{
    struct Case
    {
        std::wstring name;
        bool found;
        std::int32_t effectFilterId;
    };
    const Case cases[] = {
        {L"Blinds", true, 46},       {L"Oilwright", true, 70},  {L"DistortionCorrection", true, 107},
        {L"Levels", true, 0},        {L"Weave", true, 63},      {L"AddNoise", true, 0},
        {L"Selections", true, 0},    {L"blinds", false, 0},     {L"UserDefinedConvolution", false, 0},
        {L"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FilterOperationName* row = FindFilterOperationName(c.name);
        ASSERT_EQ(row != nullptr, c.found);
        if (row) {
            EXPECT_EQ(row->effectFilterId, c.effectFilterId);
        }
    }
}

TEST(FilterOperationNameTable, RowGroupsAndFlags)
{
    std::set<std::wstring> names;
    int withEffect = 0;
    for (int row = 0; row < kFilterOperationNameCount; ++row) {
        const FilterOperationName& entry = FilterOperationNameTable[row];
        names.insert(entry.name);
        withEffect += entry.effectFilterId != 0 ? 1 : 0;
        // Rows 27 to 72 (counted from 1) are the special effects.
        EXPECT_EQ(entry.effectFilterId != 0, row >= 26 && row <= 71) << row;
        const int expectedSecondFlag = row < 72 ? 0 : row < 79 ? 2 : 1;
        EXPECT_EQ(entry.secondFlag, expectedSecondFlag) << row;
        EXPECT_EQ(entry.firstFlag, row < 79 ? 1 : 0) << row;
    }
    EXPECT_EQ(names.size(), 81u);
    EXPECT_EQ(withEffect, 46);
    EXPECT_EQ(std::wstring(FilterOperationNameTable[72].name), L"Airbrush");
    EXPECT_EQ(std::wstring(FilterOperationNameTable[80].name), L"SelectionInvert");
}
