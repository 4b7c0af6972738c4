#include "app/tables/ControlKitMetrics.h"
#include "app/tables/OnlineModeMetrics.h"

#include <gtest/gtest.h>

TEST(OnlineModeMetrics, SizesAtEachScreen)
{
    struct Case
    {
        int dpi;
        int topBar;
        int subBar;
        int margin;
        int comboDrop;
        int badge;
        int textGap;
        int statusControl;
    };
    const Case cases[] = {
        {96, 37, 24, 3, 200, 8, 10, 16},
        {110, 40, 27, 3, 229, 9, 11, 16},
        {120, 44, 30, 3, 250, 10, 12, 20},  // 7 + 31 + 2 × 3, each part truncated alone
        {144, 54, 36, 4, 300, 12, 15, 24},
        {192, 74, 48, 6, 400, 16, 20, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const OnlineModeMetrics m = OnlineModeMetrics::Compute(ScreenDpiValues{c.dpi, c.dpi});
        EXPECT_EQ(m.fileListTopBarCy, c.topBar);
        EXPECT_EQ(m.fileListSubBarCy, c.subBar);
        EXPECT_EQ(m.fileListBottomBarCy, c.subBar);
        EXPECT_EQ(m.addressBarMargin, c.margin);
        EXPECT_EQ(m.addressComboDropCy, c.comboDrop);
        EXPECT_EQ(m.overlayBadgeCx, c.badge);
        EXPECT_EQ(m.overlayBadgeCy, c.badge);
        EXPECT_EQ(m.toolBarTextPadding, c.textGap);
        EXPECT_EQ(m.toolBarTextGap, c.textGap);
        EXPECT_EQ(m.statusBarControlCy, c.statusControl);
    }
}

TEST(OnlineModeMetrics, BadgeSizeRoundsWhereOtherSizesTruncate)
{
    // 8 × 132 / 96 = 11.0; 8 × 126 / 96 = 10.5 rounds up; 8 × 114 / 96 = 9.5 rounds up.
    EXPECT_EQ(OnlineModeMetrics::Compute(ScreenDpiValues{132, 132}).overlayBadgeCx, 11);
    EXPECT_EQ(OnlineModeMetrics::Compute(ScreenDpiValues{126, 126}).overlayBadgeCx, 11);
    EXPECT_EQ(OnlineModeMetrics::Compute(ScreenDpiValues{114, 102}).overlayBadgeCx, 10);
    EXPECT_EQ(OnlineModeMetrics::Compute(ScreenDpiValues{114, 102}).overlayBadgeCy, 9);  // 8.5
    EXPECT_EQ(ScreenDpiValues::MultiplyDivide(-8, 126, 96), -11);
}

TEST(ControlKitMetrics, KitFactorScalesOrLeavesSizes)
{
    for (double noFactor : {0.0, 1.0}) {
        const ControlKitMetrics m = ControlKitMetrics::Compute(noFactor);
        EXPECT_EQ(m.taskPaneIconCx, 16);
        EXPECT_EQ(m.thickSliderThumbCx, 13);
        EXPECT_EQ(m.thickSliderThumbCy, 10);
        EXPECT_DOUBLE_EQ(m.thickSliderChannelInset, 5.5);
        EXPECT_DOUBLE_EQ(m.thickSliderCornerRadius, 5.0);
    }
    const ControlKitMetrics m = ControlKitMetrics::Compute(1.5);
    EXPECT_EQ(m.taskPaneIconCx, 24);
    EXPECT_EQ(m.taskPaneIconCy, 24);
    EXPECT_EQ(m.thickSliderThumbCx, 20);  // 19.5 + 0.5
    EXPECT_EQ(m.thickSliderThumbCy, 15);
    EXPECT_DOUBLE_EQ(m.thickSliderChannelInset, 8.25);
    EXPECT_DOUBLE_EQ(m.thickSliderChannelExtra, 1.5);
    EXPECT_DOUBLE_EQ(m.thickSliderBorderPen, 1.5);
    EXPECT_DOUBLE_EQ(m.thickSliderCornerRadius, 7.5);
    EXPECT_EQ(KitScale(13, 1.25), 16);  // 16.25 + 0.5 truncated
}
