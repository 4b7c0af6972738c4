#include "commonui/window/MonitorPlacement.h"
#include "commonui/window/WindowHelpers.h"

#include "framework/tests/TestSupport.h"

#include <gtest/gtest.h>

TEST(MonitorPlacement, KeepsInsideOrCentres)
{
    Watchdog watchdog;
    TestApplication();
    const RECT screen = VirtualScreenRect();
    ASSERT_GT(screen.right - screen.left, 200);
    RegisterTestClass(L"MonitorWindow", DefWindowProcW);
    HWND window = CreateWindowExW(0, L"MonitorWindow", L"", WS_POPUP, screen.right - 50, 10, 100, 80, nullptr, nullptr,
                                  nullptr, nullptr);
    RepositionWindowOnMonitor(window, 0);
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right, screen.right); // moved left until its right edge meets the monitor's
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right - r.left, 100);

    RepositionWindowOnMonitor(window, 0); // already inside: stays
    RECT again{};
    GetWindowRect(window, &again);
    EXPECT_EQ(again.left, r.left);

    RepositionWindowOnMonitor(window, kMonitorCenter);
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, screen.left + (screen.right - screen.left - 100) / 2);
    EXPECT_EQ(r.top, screen.top + (screen.bottom - screen.top - 80) / 2);

    RECT big{-50, -50, screen.right + 500, 20};
    FitRectToMonitor(&big, 0);
    EXPECT_EQ(big.left, screen.left); // larger than the area: aligned left
    DestroyWindow(window);
}
