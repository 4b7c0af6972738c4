#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/user/ScrollBars.h"

#include <gtest/gtest.h>

namespace {

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

// A scroll bar control and a window's own bar agree: the page is at most the
// whole range (also after the range shrinks), and the position runs from the
// minimum to max - page + 1.
TEST(ScrollBars, PageLargerThanTheRangeIsCutToItInControlsAndWindowBars)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"ScrollBarsHost", PlainProc);
    HWND host = CreateWindowExW(0, L"ScrollBarsHost", L"", WS_POPUP | WS_VSCROLL, 0, 0, 200, 200, nullptr, nullptr,
                                nullptr, nullptr);
    HWND control = CreateWindowExW(0, L"ScrollBar", L"", WS_CHILD | WS_VISIBLE | 0x1 /* SBS_VERT */, 0, 0, 16, 100,
                                   host, nullptr, nullptr, nullptr);
    ASSERT_TRUE(host && control);
    struct Target {
        HWND hwnd;
        int bar;
    };
    for (const Target& target : {Target{control, SB_CTL}, Target{host, SB_VERT}}) {
        SCROLLINFO in{sizeof in, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 9, 50, 5, 0};
        EXPECT_EQ(SetScrollInfo(target.hwnd, target.bar, &in, FALSE), 0) << target.bar;
        SCROLLINFO out{sizeof out, SIF_RANGE | SIF_PAGE | SIF_POS, -1, -1, 0, -1, 0};
        ASSERT_TRUE(GetScrollInfo(target.hwnd, target.bar, &out));
        EXPECT_EQ(out.nPage, 10u) << target.bar;
        EXPECT_EQ(out.nPos, 0) << target.bar;

        // A wider range with a page of 10 lets the position reach 90.
        in = SCROLLINFO{sizeof in, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 200, 0};
        EXPECT_EQ(SetScrollInfo(target.hwnd, target.bar, &in, FALSE), 90) << target.bar;
        // The range shrinks below the page: the page follows.
        in = SCROLLINFO{sizeof in, SIF_RANGE, 0, 4, 0, 0, 0};
        EXPECT_EQ(SetScrollInfo(target.hwnd, target.bar, &in, FALSE), 0) << target.bar;
        ASSERT_TRUE(GetScrollInfo(target.hwnd, target.bar, &out));
        EXPECT_EQ(out.nPage, 5u) << target.bar;
        EXPECT_EQ(out.nMax, 4) << target.bar;

        // A range whose maximum lies below its minimum is empty, not reversed.
        in = SCROLLINFO{sizeof in, SIF_RANGE | SIF_POS, 20, 10, 0, 15, 0};
        EXPECT_EQ(SetScrollInfo(target.hwnd, target.bar, &in, FALSE), 20) << target.bar;
        ASSERT_TRUE(GetScrollInfo(target.hwnd, target.bar, &out));
        EXPECT_EQ(out.nMin, 20) << target.bar;
        EXPECT_EQ(out.nMax, 20) << target.bar;
        EXPECT_EQ(out.nPage, 1u) << target.bar;
    }
    DestroyWindow(host);
}
