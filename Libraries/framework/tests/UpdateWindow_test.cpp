#include "TestSupport.h"

#include "framework/gdi/Drawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<RECT> g_updatePaints;

LRESULT RecordingPaintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        g_updatePaints.push_back(ps.rcPaint);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

// UpdateWindow paints the update region at once and nothing else, so that
// a window that invalidates a strip is not painted whole.
TEST(UpdateWindow, PaintsOnlyTheInvalidAreaAndNothingWhenNothingIsInvalid)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"UpdateWindowRecorder", RecordingPaintProc);
    HWND top = CreateWindowExW(0, L"UpdateWindowRecorder", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr,
                               nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(0, L"UpdateWindowRecorder", L"", WS_CHILD | WS_VISIBLE, 10, 10, 80, 40, top,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(top && child);
    QCoreApplication::processEvents();
    g_updatePaints.clear();

    UpdateWindow(child);
    EXPECT_TRUE(g_updatePaints.empty()) << "nothing was invalid";

    const RECT strip{0, 30, 80, 40};
    InvalidateRect(child, &strip, FALSE);
    UpdateWindow(child);
    ASSERT_EQ(g_updatePaints.size(), 1u);
    EXPECT_EQ(g_updatePaints[0].top, 30);
    EXPECT_EQ(g_updatePaints[0].bottom, 40);
    EXPECT_EQ(g_updatePaints[0].right, 80);
    DestroyWindow(top);
}
