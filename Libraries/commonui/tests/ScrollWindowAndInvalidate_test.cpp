#include "commonui/window/ScrollWindowAndInvalidate.h"

#include "framework/gdi/Drawing.h"
#include "framework/tests/TestSupport.h"
#include "framework/user/WindowEntry.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Paints red left of x = 50 and blue right of it once; later paints draw
// nothing, so the backing store keeps what the scroll moved.
int g_paints = 0;

LRESULT ScrolledProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (g_paints++ == 0) {
            RECT left{0, 0, 50, 40}, right{50, 0, 100, 40};
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
            FillRect(dc, &left, red);
            FillRect(dc, &right, blue);
            DeleteObject(red);
            DeleteObject(blue);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

TEST(ScrollWindowAndInvalidate, ScrollsAndPaintsEachUncoveredStripAtOnce)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"ScrolledByHelper", ScrolledProc);
    HWND window = CreateWindowExW(0, L"ScrolledByHelper", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 40, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    g_paints = 0;
    QCoreApplication::processEvents();
    ASSERT_EQ(g_paints, 1);

    // One strip for a horizontal scroll, painted before the call returns.
    ScrollWindowAndInvalidate(window, 10, 0, nullptr);
    EXPECT_EQ(g_paints, 2);
    auto e = WindowTable::Find(window);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(e->host->winId()).toImage();
    ASSERT_GE(shot.width(), 100);
    EXPECT_EQ(QColor(shot.pixel(55, 20)), QColor(Qt::red));
    EXPECT_EQ(QColor(shot.pixel(65, 20)), QColor(Qt::blue));

    // Two strips, one after the other, for a diagonal scroll in a rectangle.
    RECT inner{10, 5, 90, 35};
    ScrollWindowAndInvalidate(window, -5, 3, &inner);
    EXPECT_EQ(g_paints, 4);
    // Nothing uncovered, nothing painted.
    ScrollWindowAndInvalidate(window, 0, 0, nullptr);
    EXPECT_EQ(g_paints, 4);
    ScrollWindowAndInvalidate(reinterpret_cast<HWND>(777), 1, 1, nullptr);
    DestroyWindow(window);
}
