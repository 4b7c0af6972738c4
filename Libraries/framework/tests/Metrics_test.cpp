#include "TestSupport.h"

#include "framework/res/Resources.h"
#include "framework/user/Accelerators.h"
#include "framework/user/InputState.h"
#include "framework/user/Metrics.h"

#include <gtest/gtest.h>

TEST(Metrics, ScreenMonitorsAndWorkArea)
{
    TestApplication();
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17 * ScreenDpi() / 96);
    HMONITOR monitor = MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL);
    ASSERT_TRUE(monitor);
    EXPECT_EQ(MonitorFromPoint(POINT{-100000, -100000}, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromPoint(POINT{-100000, -100000}, MONITOR_DEFAULTTONEAREST), monitor);
    MONITORINFO info{sizeof info, {}, {}, 0};
    ASSERT_TRUE(GetMonitorInfoW(monitor, &info));
    EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.right, info.rcWork.right);
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof ncm;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0));
    EXPECT_EQ(FaceNameOf(ncm.lfMenuFont), L"Segoe UI");
    ncm.cbSize = 500;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0));
}

namespace {
std::vector<WPARAM> g_commands;
LRESULT CommandProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        g_commands.push_back(wParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
} // namespace

TEST(Accelerators, LoadedTablesMatchKeysWithTheirModifiers)
{
    HMODULE module = LoadResourceModule(PIXORY_TEST_RESOURCES);
    HACCEL table = LoadAcceleratorsW(module, MAKEINTRESOURCEW(2));
    ASSERT_TRUE(table);
    ASSERT_EQ(CopyAcceleratorTableW(table, nullptr, 0), 2);
    ACCEL entries[2];
    ASSERT_EQ(CopyAcceleratorTableW(table, entries, 2), 2);
    EXPECT_EQ(entries[0].key, 'C');
    EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(entries[1].cmd, 2031);

    RegisterTestClass(L"CommandWindow", CommandProc);
    HWND w = CreateWindowExW(0, L"CommandWindow", L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
    g_commands.clear();
    MSG key{w, WM_KEYDOWN, 'C', 0, 0, {}, 0};
    EXPECT_EQ(TranslateAcceleratorW(w, table, &key), 0); // Ctrl is not down
    InputState::SetKeyDown(0x11, true);
    EXPECT_EQ(TranslateAcceleratorW(w, table, &key), 1);
    InputState::SetKeyDown(0x11, false);
    MSG f5{w, WM_KEYDOWN, 0x74, 0, 0, {}, 0};
    EXPECT_EQ(TranslateAcceleratorW(w, table, &f5), 1);
    EXPECT_EQ(g_commands, (std::vector<WPARAM>{MAKEWPARAM(2030, 1), MAKEWPARAM(2031, 1)}));

    // Tables rewritten at run time.
    const ACCEL replacement[] = {{FVIRTKEY | FSHIFT, 0x74, 77}};
    HACCEL made = CreateAcceleratorTableW(replacement, 1);
    InputState::SetKeyDown(0x10, true);
    EXPECT_EQ(TranslateAcceleratorW(w, made, &f5), 1);
    InputState::SetKeyDown(0x10, false);
    EXPECT_EQ(g_commands.back(), MAKEWPARAM(77, 1));
    EXPECT_TRUE(DestroyAcceleratorTable(made));
    EXPECT_EQ(TranslateAcceleratorW(w, made, &f5), 0); // stale
    DestroyAcceleratorTable(table);
    DestroyWindow(w);
    FreeResourceModule(module);
}
