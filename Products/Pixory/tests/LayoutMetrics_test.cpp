#include "app/tables/LayoutMetrics.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDpis[] = {96, 120, 144, 192};

TEST(LayoutMetrics, AtNinetySixEveryMetricIsItsBase)
{
    const LayoutMetrics metrics = LayoutMetrics::Compute(ScreenDpiValues{96, 96});
    for (int i = 0; i < static_cast<int>(LayoutMetric::Count); ++i) {
        const auto id = static_cast<LayoutMetric>(i);
        EXPECT_EQ(metrics[id], LayoutMetrics::Row(id).base) << i;
    }
}

TEST(LayoutMetrics, MetricsAtEachScreen)
{
    struct Case
    {
        LayoutMetric metric;
        int expected[4];  // at 96, 120, 144, 192
    };
    const Case cases[] = {
        {LayoutMetric::ZoomSliderButtonCx, {18, 22, 27, 36}},  // 22.5 truncated at 120
        {LayoutMetric::FilterDlgWideImageCx, {48, 60, 72, 96}},
        {LayoutMetric::PixelTargetingCaption3Bottom, {505, 631, 757, 1010}},
        {LayoutMetric::DevelopPageImageSize, {24, 30, 36, 48}},
        {LayoutMetric::FilterDlgImageSize, {16, 20, 24, 32}},
        {LayoutMetric::FancySliderValueCx, {35, 43, 52, 70}},
        {LayoutMetric::BitmapSliderThumbCx, {13, 16, 19, 26}},
        {LayoutMetric::BrushSliderLeft, {0, 0, 0, 0}},
        {LayoutMetric::BlendingPopupTop, {0, 0, 0, 0}},
        {LayoutMetric::BrushSliderGap, {1, 1, 1, 2}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 4; ++i) {
            const LayoutMetrics metrics = LayoutMetrics::Compute(ScreenDpiValues{kDpis[i], kDpis[i]});
            EXPECT_EQ(metrics[c.metric], c.expected[i]) << static_cast<int>(c.metric) << " at " << kDpis[i];
        }
}

TEST(LayoutMetrics, RuleIsPartOfTheMetric)
{
    const LayoutMetrics at168 = LayoutMetrics::Compute(ScreenDpiValues{168, 168});
    EXPECT_EQ(at168[LayoutMetric::DevelopPageImageSize], 36);  // XS 24; a plain X would be 42
    EXPECT_EQ(at168[LayoutMetric::DevelopDlgSideMargin], 21);

    const LayoutMetrics at110 = LayoutMetrics::Compute(ScreenDpiValues{110, 110});
    EXPECT_EQ(at110[LayoutMetric::BitmapSliderThumbCx], 14);  // X 13
    EXPECT_EQ(at110[LayoutMetric::ZoomSliderIconSize], 16);   // XS 16, step factor 1

    const LayoutMetrics wide = LayoutMetrics::Compute(ScreenDpiValues{192, 120});
    EXPECT_EQ(wide.DevelopBrushImageSize().cx, 32);
    EXPECT_EQ(wide.DevelopBrushImageSize().cy, 20);
}

TEST(LayoutMetrics, ZoomSliderPreferredSize)
{
    const LayoutMetrics at96 = LayoutMetrics::Compute(ScreenDpiValues{96, 96});
    EXPECT_EQ(at96.ZoomSliderPreferredSize(true).cx, 4 + 36 + 65 + 65);
    EXPECT_EQ(at96.ZoomSliderPreferredSize(false).cx, 65 + 36);
    EXPECT_EQ(at96.ZoomSliderPreferredSize(false).cy, 21);

    const LayoutMetrics at120 = LayoutMetrics::Compute(ScreenDpiValues{120, 120});
    EXPECT_EQ(at120.ZoomSliderPreferredSize(true).cx, 5 + 44 + 81 + 81);
    EXPECT_EQ(at120.ZoomSliderPreferredSize(true).cy, 26);
}

TEST(LayoutMetrics, UndoHistoryGrowsUpToFifteenRows)
{
    const LayoutMetrics metrics = LayoutMetrics::Compute(ScreenDpiValues{96, 96});
    const int fixed = 2 * 3 + 3 * 4 + 30 + 25;
    EXPECT_EQ(metrics.UndoHistoryHeight(0, 20, 3), fixed);
    EXPECT_EQ(metrics.UndoHistoryHeight(1, 20, 3), fixed + 20);
    EXPECT_EQ(metrics.UndoHistoryHeight(15, 20, 3), fixed + 300);
    EXPECT_EQ(metrics.UndoHistoryHeight(40, 20, 3), fixed + 300);
}

TEST(LayoutMetrics, FullSizePreviewInsets)
{
    const LayoutMetrics metrics = LayoutMetrics::Compute(ScreenDpiValues{144, 144});
    const LayoutRect image = metrics.FullSizePreviewImageRect({0, 0, 300, 200});
    EXPECT_EQ(image.left, 6);
    EXPECT_EQ(image.top, 30);
    EXPECT_EQ(image.right, 294);
    EXPECT_EQ(image.bottom, 194);
}

} // namespace
