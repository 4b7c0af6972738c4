#include "app/tables/AdjustmentLayerSettingsWindows.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(AdjustmentLayerSettingsWindows, KindsMapToTheirWindowClasses)
{
    const std::pair<int, const char*> cases[] = {
        {1, "CLayerPaletteAdjustmentLayerBrightnessSettingsWnd"},
        {5, "CLayerPaletteAdjustmentLayerCurvesSettingsWnd"},
        {11, "CLayerPaletteAdjustmentLayerHSLSettingsWnd"},
        {20, "CLayerPaletteAdjustmentLayerLCESettingsWnd"},
        {27, "CLayerPaletteAdjustmentLayerLowLightSettingsWnd"},
    };
    for (const auto& [kind, name] : cases)
        EXPECT_STREQ(AdjustmentLayerSettingsWindowClass(kind), name) << kind;

    std::set<std::string> distinct;
    for (int kind = 1; kind <= kAdjustmentLayerKindCount; ++kind)
        distinct.insert(AdjustmentLayerSettingsWindowClass(kind));
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kAdjustmentLayerKindCount));
}

TEST(AdjustmentLayerSettingsWindows, KindsOutsideTheRangeHaveNoWindow)
{
    EXPECT_EQ(AdjustmentLayerSettingsWindowClass(0), nullptr);
    EXPECT_EQ(AdjustmentLayerSettingsWindowClass(28), nullptr);
    EXPECT_FALSE(CanReuseAdjustmentLayerSettingsWindow("CLayerPaletteAdjustmentLayerBlurSettingsWnd", 0));
}

TEST(AdjustmentLayerSettingsWindows, OpenWindowIsReusedOnlyForItsOwnKind)
{
    EXPECT_TRUE(CanReuseAdjustmentLayerSettingsWindow("CLayerPaletteAdjustmentLayerBlurSettingsWnd", 2));
    EXPECT_FALSE(CanReuseAdjustmentLayerSettingsWindow("CLayerPaletteAdjustmentLayerBlurSettingsWnd", 7));
    EXPECT_FALSE(CanReuseAdjustmentLayerSettingsWindow(nullptr, 2));
}
