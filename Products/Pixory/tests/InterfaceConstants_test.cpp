#include "app/tables/DeviceAndOnlineConstants.h"
#include "app/tables/InterfaceConstants.h"

#include <gtest/gtest.h>

TEST(InterfaceConstants, SizesAtEachScreen)
{
    struct Case
    {
        int dpi;
        int stepped16;
        int scaled20;
        int scaled3;
        int scaled2;
        int scaled235;
    };
    const Case cases[] = {
        {96, 16, 20, 3, 2, 235},
        {120, 20, 25, 3, 2, 293},
        {144, 24, 30, 4, 3, 352},
        {192, 32, 40, 6, 4, 470},
        // 168 DPI is 1.75: stepped sizes use 1.5.
        {168, 24, 35, 5, 3, 411},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const InterfaceSizeMetrics metrics = InterfaceSizeMetrics::Compute(ScreenDpiValues{c.dpi, c.dpi});
        EXPECT_EQ(metrics.popUpButtonIcon, c.stepped16);
        EXPECT_EQ(metrics.toolBarIcon, c.stepped16);
        EXPECT_EQ(metrics.secondBarIconHeight, c.stepped16);
        EXPECT_EQ(metrics.secondBarIconWidth, c.stepped16);
        EXPECT_EQ(metrics.presetButtonIcon, c.stepped16);
        EXPECT_EQ(metrics.toolBarButton, c.scaled20);
        EXPECT_EQ(metrics.secondBarButton, c.scaled20);
        EXPECT_EQ(metrics.colorSwatchInset, c.scaled3);
        EXPECT_EQ(metrics.colorFocusInset, c.scaled2);
        EXPECT_EQ(metrics.pixelTargetingPanelWidth, c.scaled235);
    }
}

TEST(InterfaceConstants, EachSizeFollowsItsOwnAxis)
{
    const InterfaceSizeMetrics metrics = InterfaceSizeMetrics::Compute(ScreenDpiValues{96, 192});
    EXPECT_EQ(metrics.pixelTargetingPanelWidth, 235);
    EXPECT_EQ(metrics.secondBarIconWidth, 16);
    EXPECT_EQ(metrics.presetButtonIcon, 16);
    EXPECT_EQ(metrics.secondBarIconHeight, 32);
    EXPECT_EQ(metrics.toolBarButton, 40);
}

TEST(InterfaceConstants, TextConstants)
{
    EXPECT_EQ(std::wstring(kInvalidNameCharacters), L"<>:\"/\\|?*");
    EXPECT_EQ(std::wstring(kInvalidNameCharacters).size(), 9u);
    EXPECT_EQ(std::wstring(kCategorySeparators), L",;");
    EXPECT_EQ(std::wstring(kSetMetadataSettingsVersion), L"1.0");
    EXPECT_EQ(std::wstring(kOfflineDiscRootMarker), L"Shelfcase");
    EXPECT_EQ(std::wstring(kStorageVolumeFragment), L"storage#volume");
}

TEST(InterfaceConstants, OnlineClientNameIsReplacedOnce)
{
    EXPECT_EQ(OnlineClientName(), L"PixoryNimboClient");
    SetOnlineClientName(L"Pixory Keystone 10.0 Build:123");
    EXPECT_EQ(OnlineClientName(), L"Pixory Keystone 10.0 Build:123");
    SetOnlineClientName(L"PixoryNimboClient");
}
