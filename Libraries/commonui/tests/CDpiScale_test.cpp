#include "commonui/dpi/CDpiScale.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CDpiScale, ScalesAtEachStep)
{
    struct Case {
        int dpi;
        int scaled10;
        int stepped10;
        int picked;
    };
    const Case cases[] = {
        {96, 10, 10, 1},
        {110, 11, 10, 1},
        {120, 12, 12, 2},   // 12.5 truncated
        {144, 15, 15, 3},
        {168, 17, 15, 3},
        {192, 20, 20, 4},
        {240, 25, 20, 4},
    };
    for (const Case& c : cases) {
        CDpiScale scale(c.dpi, c.dpi);
        EXPECT_EQ(scale.ScaleX(10), c.scaled10) << c.dpi;
        EXPECT_EQ(scale.ScaleY(10), c.scaled10) << c.dpi;
        EXPECT_EQ(scale.ScaleXStepped(10), c.stepped10) << c.dpi;
        EXPECT_EQ(scale.PickForDpi(1, 2, 3, 4), c.picked) << c.dpi;
    }
    // A missing candidate falls back to the next lower step.
    CDpiScale high(192, 192);
    EXPECT_EQ(high.PickForDpi(1, 2, 0, 0), 2);
    EXPECT_EQ(high.PickForDpi(1, -1, 0, 0), 1);
}

TEST(CDpiScale, HugeStoredSizesStopAtTheEndsOfTheRange)
{
    CDpiScale scale(192, 192);
    EXPECT_EQ(scale.ScaleX(INT_MAX), INT_MAX);
    EXPECT_EQ(scale.ScaleY(INT_MIN), INT_MIN);
    EXPECT_EQ(scale.ScaleXStepped(INT_MAX), INT_MAX);
    EXPECT_EQ(scale.ScaleYStepped(INT_MIN / 2 - 1), INT_MIN);
}

TEST(CDpiScale, SizesRectanglesAndTheWayBack)
{
    CDpiScale scale(144, 120);
    const SIZE size = scale.ScaleSize(3, 3);
    EXPECT_EQ(size.cx, 5);  // 4.5 rounds up
    EXPECT_EQ(size.cy, 4);  // 3.75
    RECT rect{10, 10, 20, 20};
    scale.ScaleRect(&rect);
    EXPECT_EQ(rect.left, 15);
    EXPECT_EQ(rect.top, 12);
    EXPECT_EQ(rect.right, 30);
    EXPECT_EQ(rect.bottom, 25);
    EXPECT_EQ(scale.UnscaleX(15), 10);
    EXPECT_EQ(scale.UnscaleY(25), 20);
    EXPECT_EQ(CDpiScale::GetScaleStep(124, 96), 1.25);
    EXPECT_EQ(CDpiScale::GetScaleStep(90, 96), 1.0);
    EXPECT_EQ(CDpiScale::GetScaleStep(500, 96), 2.0);
}
