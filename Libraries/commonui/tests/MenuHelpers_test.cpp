#include "commonui/menu/MenuHelpers.h"

#include "common/product/FeatureTable.h"
#include "framework/user/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Texts(HMENU menu)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) {
            out.push_back(L"-");
            continue;
        }
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        out.push_back(text);
    }
    return out;
}

// A bar with File (1 Open, 2 Exit) and View (3 Zoom, Sub (4 Deep)).
HMENU MakeBar(HMENU* view = nullptr)
{
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 1, L"Open");
    AppendMenuW(file, MF_STRING, 2, L"Exit");
    HMENU viewMenu = CreatePopupMenu();
    AppendMenuW(viewMenu, MF_STRING, 3, L"Zoom");
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 4, L"Deep");
    AppendMenuW(viewMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Sub");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(viewMenu), L"View");
    if (view)
        *view = viewMenu;
    return bar;
}

} // namespace

TEST(MenuHelpers, FindAndRemoveBySubMenu)
{
    HMENU view = nullptr;
    HMENU bar = MakeBar(&view);
    int position = 7;
    EXPECT_EQ(FindMenuItemById(bar, 3, &position), view);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(FindMenuItemById(bar, 99, &position), nullptr);
    EXPECT_EQ(position, -1);

    EXPECT_FALSE(RemoveSubMenuContainingCommand(bar, 2));
    EXPECT_EQ(Texts(bar), (std::vector<std::wstring>{L"View"}));
    EXPECT_FALSE(RemoveSubMenuContainingCommand(bar, 4)); // only the innermost goes
    EXPECT_EQ(Texts(GetSubMenu(bar, 0)), (std::vector<std::wstring>{L"Zoom"}));
    DestroyMenu(bar);
}

TEST(MenuHelpers, RedundantSeparatorsAndDisabledFeatures)
{
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 1, L"A");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 2, L"B");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    RemoveRedundantMenuSeparators(menu);
    EXPECT_EQ(Texts(menu), (std::vector<std::wstring>{L"A", L"-", L"B"}));
    DestroyMenu(menu);

    HMENU bar = MakeBar();
    // Feature 50 is off from the start, feature 0 on.
    const FeatureMenuEntry entries[] = {{50, 0, 2}, {0, 0, 1}};
    RemoveDisabledFeatureMenuItems(bar, entries, 2);
    EXPECT_EQ(Texts(GetSubMenu(bar, 0)), (std::vector<std::wstring>{L"Open"}));
    EXPECT_FALSE(IsFeatureEnabled(50));
    EXPECT_TRUE(IsExtraFeatureEnabled(4));
    DestroyMenu(bar);
}
