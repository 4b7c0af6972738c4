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

TEST(TrackBar, TicksSelectionRangeAndKeyDirections)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"TrackParent", TrackParentProc);
    HWND parent = CreateWindowExW(0, L"TrackParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr, nullptr,
                                  nullptr);
    auto make = [&](DWORD style) {
        HWND track = CreateWindowExW(0, TRACKBAR_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 200, parent,
                                     nullptr, nullptr, nullptr);
        SendMessageW(track, TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
        return track;
    };
    // Ticks set by code, sorted, without the ends; the ends count too.
    HWND track = make(0);
    EXPECT_EQ(SendMessageW(track, TBM_GETNUMTICS, 0, 0), 2);
    EXPECT_TRUE(SendMessageW(track, TBM_SETTIC, 0, 7));
    EXPECT_TRUE(SendMessageW(track, TBM_SETTIC, 0, 3));
    EXPECT_TRUE(SendMessageW(track, TBM_SETTIC, 0, 7));
    EXPECT_FALSE(SendMessageW(track, TBM_SETTIC, 0, 10)); // an end
    EXPECT_FALSE(SendMessageW(track, TBM_SETTIC, 0, 11));
    EXPECT_EQ(SendMessageW(track, TBM_GETNUMTICS, 0, 0), 4);
    EXPECT_EQ(SendMessageW(track, TBM_GETTIC, 0, 0), 3);
    EXPECT_EQ(SendMessageW(track, TBM_GETTIC, 1, 0), 7);
    EXPECT_EQ(SendMessageW(track, TBM_GETTIC, 2, 0), -1);
    const auto* tics = reinterpret_cast<const DWORD*>(SendMessageW(track, TBM_GETPTICS, 0, 0));
    ASSERT_TRUE(tics);
    EXPECT_EQ(tics[1], 7u);
    EXPECT_LT(SendMessageW(track, TBM_GETTICPOS, 0, 0), SendMessageW(track, TBM_GETTICPOS, 1, 0));
    SendMessageW(track, TBM_SETRANGEMAX, TRUE, 5); // 7 is outside now
    EXPECT_EQ(SendMessageW(track, TBM_GETNUMTICS, 0, 0), 3);
    SendMessageW(track, TBM_CLEARTICS, TRUE, 0);
    EXPECT_EQ(SendMessageW(track, TBM_GETNUMTICS, 0, 0), 2);
    EXPECT_EQ(SendMessageW(track, TBM_GETPTICS, 0, 0), 0);

    // Automatic ticks follow the frequency and the range; none without ticks.
    HWND automatic = make(TBS_AUTOTICKS);
    SendMessageW(automatic, TBM_SETTICFREQ, 2, 0);
    EXPECT_EQ(SendMessageW(automatic, TBM_GETNUMTICS, 0, 0), 2 + 4); // 2, 4, 6, 8
    SendMessageW(automatic, TBM_SETRANGEMAX, TRUE, 20);
    EXPECT_EQ(SendMessageW(automatic, TBM_GETNUMTICS, 0, 0), 2 + 9);
    EXPECT_EQ(SendMessageW(make(TBS_NOTICKS), TBM_GETNUMTICS, 0, 0), 0);

    // The selection range.
    HWND selecting = make(TBS_ENABLESELRANGE);
    SendMessageW(selecting, TBM_SETSEL, TRUE, MAKELPARAM(2, 6));
    EXPECT_EQ(SendMessageW(selecting, TBM_GETSELSTART, 0, 0), 2);
    EXPECT_EQ(SendMessageW(selecting, TBM_GETSELEND, 0, 0), 6);
    SendMessageW(selecting, TBM_SETSELEND, TRUE, 8);
    SendMessageW(selecting, TBM_SETSELSTART, TRUE, 1);
    EXPECT_EQ(SendMessageW(selecting, TBM_GETSELSTART, 0, 0), 1);
    EXPECT_EQ(SendMessageW(selecting, TBM_GETSELEND, 0, 0), 8);
    WrappedWidgetOf(selecting)->grab(); // paints the band
    SendMessageW(selecting, TBM_CLEARSEL, TRUE, 0);
    EXPECT_EQ(SendMessageW(selecting, TBM_GETSELEND, 0, 0), 0);

    // Down moves towards the maximum unless TBS_DOWNISLEFT; a vertical
    // trackbar has its minimum at the top; TBS_REVERSED only marks it.
    const struct {
        DWORD style;
        WPARAM key;
        int position;
    } keys[] = {{0, 0x28, 6}, {0, 0x26, 4}, {TBS_DOWNISLEFT, 0x28, 4}, {TBS_DOWNISLEFT, 0x26, 6},
                {TBS_VERT | TBS_REVERSED, 0x28, 6}};
    for (const auto& k : keys) {
        HWND t = make(k.style);
        SendMessageW(t, TBM_SETPOS, TRUE, 5);
        SendMessageW(t, WM_KEYDOWN, k.key, 0);
        EXPECT_EQ(SendMessageW(t, TBM_GETPOS, 0, 0), k.position) << k.style << " " << k.key;
    }
    HWND vertical = make(TBS_VERT);
    SendMessageW(vertical, TBM_SETTIC, 0, 3);
    SendMessageW(vertical, TBM_SETTIC, 0, 7);
    EXPECT_LT(SendMessageW(vertical, TBM_GETTICPOS, 0, 0), SendMessageW(vertical, TBM_GETTICPOS, 1, 0));
    DestroyWindow(parent);
}
