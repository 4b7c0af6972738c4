#include "TestSupport.h"

#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/Menu.h"

#include <gtest/gtest.h>

namespace {

std::vector<UINT> g_ownerMessages;
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITMENUPOPUP || message == WM_ENTERMENULOOP || message == WM_EXITMENULOOP ||
        message == WM_COMMAND)
        g_ownerMessages.push_back(message);
    if (message == WM_INITMENUPOPUP) // update-UI before showing
        EnableMenuItem(reinterpret_cast<HMENU>(wParam), 12, MF_BYCOMMAND | MF_GRAYED);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::vector<WPARAM> g_keys;
void CALLBACK_Keys(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND popup = FindWindowExW(nullptr, nullptr, L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup))
        return;
    KillTimer(nullptr, timer);
    for (WPARAM key : g_keys)
        PostMessageW(popup, key < 0x100 ? WM_KEYDOWN : WM_CHAR, key & 0xFF, 0);
}

UINT TrackWithKeys(HMENU menu, HWND owner, std::vector<WPARAM> keys, UINT flags = TPM_RETURNCMD)
{
    g_keys = std::move(keys);
    SetTimer(nullptr, 0, 10, CALLBACK_Keys);
    return static_cast<UINT>(TrackPopupMenu(menu, flags, 20, 20, 0, owner, nullptr));
}

} // namespace

TEST(Menu, ItemsByCommandAndPosition)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 10, L"&Open\tCtrl+O"));
    ASSERT_TRUE(AppendMenuW(menu, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More"));
    ASSERT_TRUE(AppendMenuW(sub, MF_STRING, 20, L"Deep"));
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(GetMenuItemID(menu, 0), 10u);
    EXPECT_EQ(GetMenuItemID(menu, 2), static_cast<UINT>(-1));
    EXPECT_EQ(GetSubMenu(menu, 2), sub);
    EXPECT_EQ(CheckMenuItem(menu, 20, MF_BYCOMMAND | MF_CHECKED), 0u); // found inside the submenu
    EXPECT_EQ(GetMenuState(sub, 0, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    wchar_t text[32];
    EXPECT_EQ(GetMenuStringW(menu, 10, text, 32, MF_BYCOMMAND), 12);
    ASSERT_TRUE(InsertMenuW(menu, 10, MF_BYCOMMAND | MF_STRING, 9, L"First"));
    EXPECT_EQ(GetMenuItemID(menu, 0), 9u);
    ASSERT_TRUE(DeleteMenu(menu, 2, MF_BYPOSITION)); // the separator
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    ASSERT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(sub)); // destroyed with its parent
    EXPECT_FALSE(AppendMenuW(menu, MF_STRING, 1, L"x")); // stale
}

TEST(Menu, MenusLoadFromTheirResourceTemplates)
{
    HMODULE module = LoadResourceModule(PIXORY_TEST_RESOURCES);
    HMENU menu = LoadMenuW(module, MAKEINTRESOURCEW(551));
    ASSERT_TRUE(menu);
    ASSERT_EQ(GetMenuItemCount(menu), 1);
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_TRUE(popup);
    ASSERT_EQ(GetMenuItemCount(popup), 3);
    EXPECT_EQ(GetMenuItemID(popup, 0), 2016u);
    EXPECT_NE(GetMenuState(popup, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    EXPECT_NE(GetMenuState(popup, 2017, MF_BYCOMMAND) & MF_GRAYED, 0u);
    const unsigned char broken[] = {0, 0, 0, 0, 0x10, 0, 'A', 0};
    EXPECT_EQ(LoadMenuFromTemplate(broken, sizeof broken), nullptr);
    DestroyMenu(menu);
    FreeResourceModule(module);
}

// The popup takes the keyboard: arrows skip separators and grayed items,
// Enter chooses, Esc cancels, mnemonics choose directly; the owner hears
// WM_INITMENUPOPUP first and gets WM_COMMAND when asked to.
TEST(Menu, TrackPopupMenuRunsItsOwnMenuLoop)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"MenuOwner", OwnerProc);
    HWND owner = CreateWindowExW(0, L"MenuOwner", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 11, L"&Cut");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 12, L"C&opy"); // grayed by the owner's update
    AppendMenuW(menu, MF_STRING, 13, L"&Paste");

    g_ownerMessages.clear();
    EXPECT_EQ(TrackWithKeys(menu, owner, {VK_DOWN, VK_DOWN, VK_RETURN}), 13u);
    ASSERT_GE(g_ownerMessages.size(), 3u);
    EXPECT_EQ(g_ownerMessages[0], (UINT)WM_ENTERMENULOOP);
    EXPECT_EQ(g_ownerMessages[1], (UINT)WM_INITMENUPOPUP);
    EXPECT_EQ(g_ownerMessages.back(), (UINT)WM_EXITMENULOOP);
    EXPECT_EQ(TrackWithKeys(menu, owner, {VK_ESCAPE}), 0u);
    EXPECT_EQ(TrackWithKeys(menu, owner, {0x100 | 'c'}), 11u);

    // Without TPM_RETURNCMD the choice arrives as a posted WM_COMMAND.
    g_ownerMessages.clear();
    EXPECT_TRUE(TrackWithKeys(menu, owner, {VK_DOWN, VK_RETURN}, 0));
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    EXPECT_EQ(g_ownerMessages.back(), (UINT)WM_COMMAND);
    EXPECT_EQ(FindWindowExW(nullptr, nullptr, L"#32768", nullptr), nullptr);
    DestroyMenu(menu);
    DestroyWindow(owner);
}
