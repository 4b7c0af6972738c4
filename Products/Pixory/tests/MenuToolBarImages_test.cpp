#include "app/tables/MenuToolBarImages.h"

#include <gtest/gtest.h>

TEST(MenuToolBarImages, LargeImagesFollowTheDpiStep)
{
    const std::pair<int, int> cases[] = {
        {96, 29217}, {110, 29217}, {120, 29311}, {144, 29218}, {168, 29218}, {192, 29312}, {288, 29312},
    };
    for (const auto& [dpi, large] : cases) {
        const auto rows = MenuToolBarImages(ScreenDpiValues{dpi, dpi});
        EXPECT_EQ(rows[0].largeHot, large) << dpi;
        EXPECT_EQ(rows[0].largeCold, large) << dpi;
    }
}

TEST(MenuToolBarImages, RowsKeepTheirToolBarAndSmallLists)
{
    const auto rows = MenuToolBarImages(ScreenDpiValues{144, 144});
    EXPECT_EQ(rows[11].toolBar, 1600);
    EXPECT_EQ(rows[11].hot, 1596);
    EXPECT_EQ(rows[11].cold, 1596);
    EXPECT_EQ(rows[11].largeHot, 1598);
    EXPECT_EQ(rows[16].toolBar, 21966);
    EXPECT_EQ(rows[16].largeCold, 21968);
}

TEST(MenuToolBarImages, PickUsesTheVerticalDpiAndSkipsMissingCandidates)
{
    const ScreenDpiValues high{96, 192};
    EXPECT_EQ(high.PickForDpi(1, 2, 3, 4), 4);
    EXPECT_EQ(high.PickForDpi(1, 2, 3, 0), 3);
    EXPECT_EQ(high.PickForDpi(1, 2, 0, 0), 2);
    EXPECT_EQ(high.PickForDpi(1, 0, 0, 0), 1);
    EXPECT_EQ((ScreenDpiValues{192, 96}).PickForDpi(1, 2, 3, 4), 1);
    EXPECT_EQ((ScreenDpiValues{96, 130}).PickForDpi(1, -2, 3, 4), 1);
}
