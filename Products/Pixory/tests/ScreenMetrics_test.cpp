#include "app/tables/ScreenMetrics.h"

#include <gtest/gtest.h>

TEST(ScreenMetrics, ComputedOnceForTheRun)
{
    // Until the start-up step, every size is its base.
    EXPECT_EQ(ProgramScreenMetrics().dpi.x, 96);
    EXPECT_EQ(ProgramScreenMetrics().paneSizes[PaneSize::LayerPaletteDefaultCx], 275);

    EXPECT_TRUE(ComputeScreenMetrics(ScreenDpiValues{144, 144}));
    EXPECT_FALSE(ComputeScreenMetrics(ScreenDpiValues{192, 192}));  // a later DPI change is not seen

    const ScreenMetrics& metrics = ProgramScreenMetrics();
    EXPECT_EQ(metrics.dpi.y, 144);
    EXPECT_EQ(metrics.paneSizes[PaneSize::LayerPaletteDefaultCy], 600);
    EXPECT_EQ(metrics.layout[LayoutMetric::DevelopPageImageSize], 36);
    EXPECT_EQ(metrics.online.statusBarControlCy, 24);
    EXPECT_EQ(metrics.menuToolBarImages[0].largeHot, 29218);
}
