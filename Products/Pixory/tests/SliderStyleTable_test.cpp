#include "app/tables/SliderStyleTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr int kScrollBarWidth = 17;

} // namespace

TEST(SliderStyleTable, StylesAreFoundByNumberNotRow)
{
    struct Case
    {
        int id;
        std::string channel;
        int vertical;
        int width;
        int height;
    };
    const Case cases[] = {
        {8, "LumWhite", 1, 24, 85},       {12, "LumBlack", 1, 24, 85},
        {38, "SaturationTall", 1, 24, 220}, {39, "VibranceTall", 1, 24, 220},
        {7, "VerticalGrey", 1, 24, 85},   {0, "", 0, 170, 24},
        {6, "", 0, 210, 24},              {36, "MagentaHue", 1, 24, 85},
        // A number not in the table gives row 0.
        {40, "", 0, 170, 24},             {-1, "", 0, 170, 24},
    };
    const ScreenDpiValues dpi96;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const SliderStyle style = GetSliderStyle(c.id, dpi96);
        EXPECT_EQ(style.ChannelName, c.channel);
        EXPECT_EQ(style.Vertical, c.vertical);
        EXPECT_EQ(style.Width, c.width);
        EXPECT_EQ(style.Height, c.height);
        EXPECT_EQ(style.Option, 0);
    }
    std::set<int> ids;
    for (const SliderStyle& row : SliderStyleTable)
        ids.insert(row.Id);
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(*ids.rbegin(), 39);
}

TEST(SliderStyleTable, ControlSizesAtSeveralScreens)
{
    struct Case
    {
        int dpi;
        int id;
        int channelWidth;
        int channelHeight;
        int controlWidth;
        int controlHeight;
    };
    const Case cases[] = {
        {96, 1, 210, 24, 210 + 35 + kScrollBarWidth + 1, 24},
        {96, 29, 24, 85, 24, 85 + 16},
        {96, 38, 24, 220, 24, 220 + 16},
        {144, 29, 36, 127, 36, 151},
        {144, 1, 315, 36, 315 + 52 + kScrollBarWidth + 1, 36},
        {120, 0, 212, 30, 212 + 43 + kScrollBarWidth + 1, 30},
        {192, 37, 48, 440, 48, 472},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " DPI, style " << c.id);
        const ScreenDpiValues dpi{c.dpi, c.dpi};
        const SliderStyle style = GetSliderStyle(c.id, dpi);
        EXPECT_EQ(style.Width, c.channelWidth);
        EXPECT_EQ(style.Height, c.channelHeight);
        const SliderControlSize size = GetSliderControlSize(c.id, SliderLayoutMetrics::Compute(dpi, kScrollBarWidth));
        EXPECT_EQ(size.width, c.controlWidth);
        EXPECT_EQ(size.height, c.controlHeight);
    }
}

TEST(SliderStyleTable, LayoutMetricsScaleByTheirOwnAxis)
{
    const SliderLayoutMetrics metrics = SliderLayoutMetrics::Compute(ScreenDpiValues{144, 192}, 20);
    EXPECT_EQ(metrics.editBoxWidth, 52);
    EXPECT_EQ(metrics.editBoxHeight, 32);
    EXPECT_EQ(metrics.editBoxTop, 10);
    EXPECT_EQ(metrics.editBoxBottom, 48);
    EXPECT_EQ(metrics.verticalScrollBarWidth, 20);
}
