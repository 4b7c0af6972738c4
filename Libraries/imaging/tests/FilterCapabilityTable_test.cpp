#include "imaging/filters/tables/FilterCapabilityTable.h"
#include "imaging/filters/tables/FilterCategoryTable.h"
#include "imaging/filters/tables/FilterOperationNameTable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Restores the default (setting absent) after each test.
class FilterCapabilityTableTest : public ::testing::Test
{
protected:
    void TearDown() override { LoadDifferenceEnabledSetting([] { return std::optional<DWORD>(); }); }
};

} // namespace

TEST_F(FilterCapabilityTableTest, FilterSupportsPixelFormat)
{
    struct Case
    {
        std::int32_t filterId;
        std::int32_t pixelFormat;
        int expected;
    };
    const Case cases[] = {
        {109, 40, 1}, {109, 65, 1}, {109, 24, 1}, {109, -1, 1},   // RAW develop page takes anything
        {97, 72, 0},  {97, 40, 1},  {97, 296, 1}, {97, 48, 1}, {97, 80, 0},
        {1, 72, 1},   {1, 136, 0},  {1, 80, 1},
        {23, 40, 1},  {23, 48, 0},                                // colour auto: 8-bit RGB and RGBA only
        {121, 80, 1}, {121, 72, 0},                               // dehaze takes 16-bit grey
        {35, 65, 1},  {35, 129, 1},
        {0, 40, 0},                                               // row 0 supports nothing
        {35, 24, 0},  {35, 0, 0},                                 // not a column
        {18, 40, 0},  {116, 40, 0}, {117, 40, 0}, {118, 40, 0}, {122, 40, 0}, {-1, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.filterId << " / " << c.pixelFormat);
        EXPECT_EQ(FilterSupportsPixelFormat(c.filterId, c.pixelFormat), c.expected);
    }
}

TEST_F(FilterCapabilityTableTest, CategorySupportsPixelFormat)
{
    struct Case
    {
        const wchar_t* category;
        std::int32_t pixelFormat;
        int expected;
    };
    const Case cases[] = {
        {L"REDEYE", 296, 1}, {L"REDEYE", 72, 0}, {L"INVALID", 40, 0}, {L"PIXELFORMAT", 40, 0},
        {L"EXPOSURE", 72, 1}, {L"EXPOSURE", 136, 0}, {L"SELECTIONS", 129, 1}, {L"RAW", 48, 0},
        {L"DEHAZE", 80, 1}, {L"COLOR", 80, 0}, {L"NOISE", 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << " / " << c.pixelFormat);
        EXPECT_EQ(CategorySupportsPixelFormat(FindFilterCategoryId(c.category), c.pixelFormat), c.expected);
    }
}

TEST_F(FilterCapabilityTableTest, PageBehaviourQueries)
{
    struct Case
    {
        std::int32_t filterId;
        int modeKeys;
        int offered;
        int viewTool;
    };
    const Case cases[] = {
        {0, 0, 1, 1},    {3, 1, 1, 1},    {25, 1, 1, 0},  {31, 1, 1, 1},  {110, 1, 1, 1},
        {112, 0, 0, 0},  {114, 0, 0, 0},  {96, 0, 1, 1},  {109, 0, 1, 1}, {121, 1, 1, 1},
        {18, 0, 0, 0},   {116, 0, 0, 0},  {200, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filterId);
        EXPECT_EQ(FilterHasModeKeys(c.filterId), c.modeKeys);
        EXPECT_EQ(IsFilterOffered(c.filterId), c.offered);
        EXPECT_EQ(FilterAllowsViewTool(c.filterId), c.viewTool);
    }
}

TEST_F(FilterCapabilityTableTest, DifferenceEnabledSettingDecidesWhetherTheDifferencePageIsOffered)
{
    struct Case
    {
        std::optional<DWORD> value;
        int offered;
    };
    const Case cases[] = {{std::nullopt, 0}, {0u, 0}, {1u, 1}, {7u, 1}, {0xFFFFFFFFu, 1}};
    for (const Case& c : cases) {
        LoadDifferenceEnabledSetting([&] { return c.value; });
        EXPECT_EQ(IsFilterOffered(kImageDifferenceFilterId), c.offered);
        EXPECT_EQ(FilterCapabilityRow(98).offered != 0, c.offered == 1);
        EXPECT_EQ(IsFilterOffered(112), 0);
    }
    LoadDifferenceEnabledSetting(nullptr);
    EXPECT_EQ(IsFilterOffered(kImageDifferenceFilterId), 0);
}

TEST_F(FilterCapabilityTableTest, EachIdHasOneRowAndTheSpecialEffectsHaveRows)
{
    std::set<std::int32_t> ids;
    for (int index = 0; index < kFilterCapabilityCount; ++index) {
        const FilterCapability row = FilterCapabilityRow(index);
        EXPECT_TRUE(ids.insert(row.filterId).second) << row.filterId;
        EXPECT_GE(row.categoryId, 0);
        EXPECT_LT(row.categoryId, kFilterCategoryCount);
    }
    EXPECT_EQ(ids.size(), 118u);
    for (std::int32_t missing : {18, 116, 117, 118})
        EXPECT_EQ(ids.count(missing), 0u);
    EXPECT_EQ(*ids.rbegin(), 121);
    for (const FilterOperationName& operation : FilterOperationNameTable)
        if (operation.effectFilterId != 0) {
            EXPECT_EQ(ids.count(operation.effectFilterId), 1u) << operation.name;
        }
    EXPECT_EQ(FilterCapabilityRow(20).categoryId, 1);
    EXPECT_EQ(FilterCapabilityRow(81).categoryId, 21); // RETRO
    EXPECT_EQ(FilterCapabilityRow(69).categoryId, 20); // PAINTING
}
