#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/user/WrappedWidget.h"

#include <QSlider>

#include <gtest/gtest.h>

namespace {

constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_RIGHT = 0x27;

std::vector<std::pair<WORD, WORD>> g_scrolls; // (code, position)

LRESULT TrackParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL)
        g_scrolls.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

TEST(TrackBar, AWrappedSliderTellsTheParentWithTrackbarCodes)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"TrackParent", TrackParentProc);
    HWND parent = CreateWindowExW(0, L"TrackParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr, nullptr,
                                  nullptr);
    HWND track = CreateWindowExW(0, TRACKBAR_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, 10, 10, 200, 30,
                                 parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(track);
    ASSERT_TRUE(dynamic_cast<QSlider*>(WrappedWidgetOf(track)));
    SendMessageW(track, TBM_SETRANGEMIN, FALSE, 0);
    SendMessageW(track, TBM_SETRANGEMAX, FALSE, 50);
    SendMessageW(track, TBM_SETPAGESIZE, 0, 10);
    g_scrolls.clear();
    SendMessageW(track, TBM_SETPOS, TRUE, 10);
    EXPECT_TRUE(g_scrolls.empty()); // code moving the thumb tells no one
    EXPECT_EQ(SendMessageW(track, TBM_GETPOS, 0, 0), 10);

    SendMessageW(track, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(SendMessageW(track, TBM_GETPOS, 0, 0), 11);
    SendMessageW(track, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(SendMessageW(track, TBM_GETPOS, 0, 0), 21);
    SendMessageW(track, WM_KEYDOWN, VK_END, 0);
    SendMessageW(track, WM_KEYUP, VK_END, 0);
    EXPECT_EQ(SendMessageW(track, TBM_GETPOS, 0, 0), 50);
    ASSERT_EQ(g_scrolls.size(), 4u);
    EXPECT_EQ(g_scrolls[0].first, TB_LINEDOWN);
    EXPECT_EQ(g_scrolls[1].first, TB_PAGEDOWN);
    EXPECT_EQ(g_scrolls[2].first, TB_BOTTOM);
    EXPECT_EQ(g_scrolls[3].first, TB_ENDTRACK);

    g_scrolls.clear();
    SendMessageW(track, TBM_SETPOSNOTIFY, 0, 30);
    ASSERT_EQ(g_scrolls.size(), 1u);
    EXPECT_EQ(g_scrolls[0], (std::pair<WORD, WORD>{TB_THUMBPOSITION, 30}));
    DestroyWindow(parent);
}
