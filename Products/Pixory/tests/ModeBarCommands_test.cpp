#include "app/tables/ModeBarCommands.h"
#include "common/product/ProductIdentity.h"
#include "app/tables/ThemeStyle.h"
#include "common/registry/RegistryKey.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The rectangle is only handed through; its layout belongs to the window
// framework.
const LONG g_rectStorage[4] = {0, 0, 10, 10};
const RECT& AnyRect()
{
    return *reinterpret_cast<const RECT*>(g_rectStorage);
}

TEST(ModeBarCommands, EachCommandsModeIconsAndText)
{
    struct Case
    {
        int command;
        int modeIndex;
        int darkIcon;
        int lightIcon;
        bool showsText;
    };
    const Case cases[] = {
        {29219, 0, 22918, 22917, true},  {29220, 5, 25687, 25686, true},  {29221, 1, 22921, 22920, true},
        {29222, 2, 22924, 22923, true},  {29223, 3, 22927, 22926, true},  {29224, 4, 22930, 22929, false},
        {29225, 6, 29379, 29378, false}, {29321, -1, 29319, 29318, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(ModeIndexForCommand(c.command), c.modeIndex);
        EXPECT_EQ(ModeBarIconForStyle(c.command, 2), c.darkIcon);
        EXPECT_EQ(ModeBarIconForStyle(c.command, 3), c.darkIcon);
        EXPECT_EQ(ModeBarIconForStyle(c.command, 0), c.lightIcon);
        EXPECT_EQ(ModeBarShowsText(c.command), c.showsText);
        if (c.modeIndex >= 0) {
            EXPECT_EQ(CommandForModeIndex(c.modeIndex), c.command);
        }
    }
    EXPECT_EQ(CommandForModeIndex(-1), std::nullopt);
    EXPECT_EQ(CommandForModeIndex(7), std::nullopt);
    EXPECT_EQ(ModeBarCommands().size(), 8u);
}

TEST(ModeBarCommands, UnknownCommandHasNoModeZeroIconsAndStays)
{
    EXPECT_EQ(ModeIndexForCommand(12345), std::nullopt);
    EXPECT_EQ(ModeBarIcons(12345).dark, 0);
    EXPECT_EQ(ModeBarIcons(12345).light, 0);
    EXPECT_FALSE(ModeBarShowsText(12345));
    EXPECT_TRUE(IsModeBarButtonShown(12345));
    for (int command = 29219; command <= 29225; ++command)
        EXPECT_TRUE(IsModeBarButtonShown(command)) << command;
}

TEST(ThemeStyle, StyleNumberIsNormalised)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 2}, {2, 2}, {3, 3}, {4, 2}, {-1, 2}};
    for (const auto& [style, stored] : cases) {
        SetThemeStyleNumber(style);
        EXPECT_EQ(ThemeStyleNumber(), stored) << style;
    }
    SetThemeStyleNumber(0);
}

std::vector<std::string> g_drawnElements;

void RecordingDrawer(HDC__*, const RECT&, const char* elementName)
{
    g_drawnElements.emplace_back(elementName);
}

TEST(ModeBarCommands, DrawingGoesThroughTheLoadedThemeOnly)
{
    g_drawnElements.clear();
    const RECT& rect = AnyRect();
    EXPECT_FALSE(DrawModeBarButton(29223, nullptr, rect));  // no theme loaded

    SetThemeElementDrawer(&RecordingDrawer);
    EXPECT_TRUE(DrawModeBarButton(29223, nullptr, rect));
    EXPECT_TRUE(DrawModeBarButton(29225, nullptr, rect));
    EXPECT_FALSE(DrawModeBarButton(kNotificationsCommand, nullptr, rect));  // an ordinary button
    EXPECT_FALSE(DrawModeBarButton(1, nullptr, rect));
    SetThemeElementDrawer(nullptr);

    EXPECT_EQ(g_drawnElements, (std::vector<std::string>{"mode_edit", "mode_dashboard"}));
}

TEST(ModeBarCommands, NotifierValueDecidesWhetherItsButtonIsShown)
{
    testing_support::ScopedUserHome home;
    EXPECT_FALSE(ReadNotifierNotInstalled());  // no key at all

    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, product::kProductKey);
    EXPECT_FALSE(ReadNotifierNotInstalled());  // key without the value
    ASSERT_EQ(key.WriteDword(L"Pingwell2_NOT_installed", 1), 0);
    EXPECT_TRUE(ReadNotifierNotInstalled());
    ASSERT_EQ(key.WriteDword(L"Pingwell2_NOT_installed", 0), 0);
    EXPECT_FALSE(ReadNotifierNotInstalled());
}

TEST(ModeBarCommands, NotificationsButtonNeedsTheNotifierFeature)
{
    testing_support::ScopedUserHome home;
    SetNotifierFeatureQuery(nullptr);
    EXPECT_FALSE(IsModeBarButtonShown(kNotificationsCommand));
    SetNotifierFeatureQuery([] { return false; });
    EXPECT_FALSE(IsModeBarButtonShown(kNotificationsCommand));
    SetNotifierFeatureQuery([] { return true; });
    EXPECT_TRUE(IsModeBarButtonShown(kNotificationsCommand));  // value absent in this fresh registry
    SetNotifierFeatureQuery(nullptr);
}

TEST(ModeBarCommands, ButtonLabelKeepsDoubledAmpersandsAndDropsMarks)
{
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"&Edit", L"Edit"},
        {L"Tips && Tricks", L"Tips & Tricks"},
        {L"&Tips && &Tricks", L"Tips & Tricks"},
        {L"&&&", L"&"},
        {L"&&&&", L"&&"},
        {L"Trailing&", L"Trailing"},
        {L"", L""},
    };
    for (const auto& [label, shown] : cases)
        EXPECT_EQ(ModeButtonLabel(label), shown) << std::string(label.begin(), label.end());
}

} // namespace
