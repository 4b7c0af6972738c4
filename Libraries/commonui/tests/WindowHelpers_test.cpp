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

namespace {

// A stand-in list view: answers the focus, count and page messages from
// these values and records the item it is asked to show.
int g_focusedItem = -1;
int g_itemCount = 0;
int g_countPerPage = 0;
int g_ensuredItem = -2;

LRESULT FakeListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LVM_GETNEXTITEM:
        return lParam == LVNI_FOCUSED ? g_focusedItem : -1;
    case LVM_GETITEMCOUNT:
        return g_itemCount;
    case LVM_GETCOUNTPERPAGE:
        return g_countPerPage;
    case LVM_ENSUREVISIBLE:
        g_ensuredItem = static_cast<int>(wParam);
        return TRUE;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

TEST(WindowHelpers, CenterFocusedListItemShowsTheItemHalfAPageBelowTheFocus)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"FakeListView", FakeListViewProc);
    struct Case {
        const char* label;
        DWORD view;
        int focused, count, perPage;
        int ensured; // -2: nothing asked
    };
    const Case cases[] = {
        {"report view, mid-list", LVS_REPORT, 10, 100, 20, 20},
        {"list view, near the end: clamped to the last item", LVS_LIST, 95, 100, 20, 99},
        {"small icons, odd page", LVS_SMALLICON, 0, 50, 7, 3},
        {"icon view: the focused item itself", LVS_ICON, 10, 100, 20, 10},
        {"no focused item: nothing happens", LVS_REPORT, -1, 100, 20, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HWND list = CreateWindowExW(0, L"FakeListView", L"", WS_POPUP | c.view, 0, 0, 100, 100, nullptr, nullptr,
                                    nullptr, nullptr);
        ASSERT_TRUE(list);
        g_focusedItem = c.focused;
        g_itemCount = c.count;
        g_countPerPage = c.perPage;
        g_ensuredItem = -2;
        CenterFocusedListItem(list);
        EXPECT_EQ(g_ensuredItem, c.ensured);
        DestroyWindow(list);
    }
}
