#include "commonui/window/WindowHelpers.h"

#include "framework/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::set<HWND> g_colourChanged;

LRESULT ColourProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSCOLORCHANGE)
        g_colourChanged.insert(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND Make(HWND parent, DWORD style, int x, int y, int w, int h)
{
    RegisterTestClass(L"HelperWindow", ColourProc);
    return CreateWindowExW(0, L"HelperWindow", L"", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
}

} // namespace

TEST(WindowHelpers, CentresOnTheParentOrTheScreen)
{
    Watchdog watchdog;
    TestApplication();
    HWND parent = Make(nullptr, WS_OVERLAPPED, 100, 100, 400, 300);
    HWND popup = Make(parent, WS_POPUP, 0, 0, 101, 51);
    CenterWindowOnParent(popup, nullptr);
    RECT r{};
    GetWindowRect(popup, &r);
    // Centre of the parent is (300, 250); the extent counts both edges.
    EXPECT_EQ(r.left, 300 - 102 / 2);
    EXPECT_EQ(r.top, 250 - 52 / 2);

    const RECT screen = VirtualScreenRect();
    HWND huge = Make(nullptr, WS_POPUP, 5, 5, screen.right - screen.left + 100, 50);
    CenterWindowOnParent(huge, nullptr);
    GetWindowRect(huge, &r);
    EXPECT_EQ(r.left, 0); // larger than the screen: pinned at 0

    EXPECT_TRUE(SetWindowStyleBits(popup, WS_BORDER | WS_DISABLED, WS_BORDER | WS_VISIBLE));
    const DWORD style = static_cast<DWORD>(GetWindowLongW(popup, GWL_STYLE));
    EXPECT_TRUE(style & WS_BORDER);
    EXPECT_FALSE(style & WS_DISABLED);
    EXPECT_FALSE(SetWindowStyleBits(nullptr, 1, 1));
    DestroyWindow(huge);
    DestroyWindow(parent);
}

TEST(WindowHelpers, SystemColourChangesReachChildrenAndOtherTopLevels)
{
    Watchdog watchdog;
    TestApplication();
    HWND main = Make(nullptr, WS_OVERLAPPED, 0, 0, 100, 100);
    HWND child = Make(main, WS_CHILD, 0, 0, 10, 10);
    HWND grandChild = Make(child, WS_CHILD, 0, 0, 5, 5);
    HWND other = Make(nullptr, WS_OVERLAPPED, 0, 0, 100, 100);
    g_colourChanged.clear();
    BroadcastSysColorChange(main);
    EXPECT_TRUE(g_colourChanged.count(child));
    EXPECT_TRUE(g_colourChanged.count(grandChild));
    EXPECT_TRUE(g_colourChanged.count(other));
    EXPECT_FALSE(g_colourChanged.count(main));
    DestroyWindow(main);
    DestroyWindow(other);
}
