#include "imaging/filters/tables/FilterCategoryTable.h"

#include <gtest/gtest.h>

#include <set>

TEST(FilterCategoryTable, LookupsByName)
{
    struct Case
    {
        std::wstring name;
        std::int32_t id;
        std::int32_t remembersTab;
    };
    const Case cases[] = {
        {L"RETRO", 21, 1},       {L"PAINTING", 20, 1},   {L"NOISE", 6, 1},
        {L"COLOR", 1, 0},        {L"INVALID", 0, 0},     {L"DEHAZE", 33, 0},
        {L"ADVANCEDCOLOR", 2, 1}, {L"EFFECTS_COLOR", 17, 1}, {L"LCE", 27, 1},
        {L"noise", 0, 0},        {L"", 0, 0},            {L"PIXELFORMAT", 0, 0},
        {L"NOISE ", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindFilterCategoryId(c.name), c.id);
        EXPECT_EQ(FindFilterCategoryFlag(c.name), c.remembersTab);
    }
}

TEST(FilterCategoryTable, EveryIdOnceAndRowsTwentyAndTwentyOneSwapped)
{
    std::set<std::int32_t> ids;
    for (int row = 0; row < kFilterCategoryCount; ++row) {
        ids.insert(FilterCategoryTable[row].id);
        if (row != 20 && row != 21) {
            EXPECT_EQ(FilterCategoryTable[row].id, row);
        }
    }
    EXPECT_EQ(ids.size(), 34u);
    EXPECT_EQ(FilterCategoryTable[20].id, 21);
    EXPECT_EQ(FilterCategoryTable[21].id, 20);
}
