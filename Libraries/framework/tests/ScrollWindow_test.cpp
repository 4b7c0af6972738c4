#include "TestSupport.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/ScrollWindow.h"
#include "framework/user/WindowEntry.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Paints red left of x = 50 and blue right of it at first; every later
// paint is green, so the backing store shows which pixels were painted
// again and which were moved.
int g_paints = 0;
std::vector<RECT> g_painted;

LRESULT ScrollingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        if (g_paints++ == 0) {
            RECT left{0, 0, 50, client.bottom}, right{50, 0, client.right, client.bottom};
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
            FillRect(dc, &left, red);
            FillRect(dc, &right, blue);
            DeleteObject(red);
            DeleteObject(blue);
        } else {
            g_painted.push_back(ps.rcPaint);
            HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
            FillRect(dc, &client, green);
            DeleteObject(green);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

QImage BackingStore(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    return QGuiApplication::primaryScreen()->grabWindow(e->host->winId()).toImage();
}

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(ScrollWindow, MovesThePixelsAndRepaintsOnlyTheUncoveredStrip)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"ScrollingWindow", ScrollingProc);
    RegisterTestClass(L"ScrolledChild", DefWindowProcW);
    HWND top = CreateWindowExW(0, L"ScrollingWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 40, nullptr, nullptr,
                               nullptr, nullptr);
    HWND child = CreateWindowExW(0, L"ScrolledChild", L"", WS_CHILD, 60, 5, 10, 10, top, nullptr, nullptr, nullptr);
    ASSERT_TRUE(top && child);
    g_paints = 0;
    g_painted.clear();
    QCoreApplication::processEvents();
    ASSERT_GE(g_paints, 1);

    HRGN update = CreateRectRgn(0, 0, 0, 0);
    RECT bounds{};
    EXPECT_EQ(ScrollWindowEx(top, 10, 0, nullptr, nullptr, update, &bounds, SW_INVALIDATE | SW_SCROLLCHILDREN),
              SIMPLEREGION);
    EXPECT_TRUE(Same(bounds, RECT{0, 0, 10, 40}));
    RECT box{};
    EXPECT_EQ(GetRgnBox(update, &box), SIMPLEREGION);
    EXPECT_TRUE(Same(box, bounds));
    RECT childRect;
    GetWindowRect(child, &childRect);
    EXPECT_EQ(childRect.left, 70);

    QCoreApplication::processEvents();
    ASSERT_FALSE(g_painted.empty());
    for (const RECT& r : g_painted)
        EXPECT_TRUE(Same(r, RECT{0, 0, 10, 40})) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    const QImage shot = BackingStore(top);
    if (!shot.isNull() && shot.width() >= 100) {
        EXPECT_EQ(QColor(shot.pixel(5, 20)), QColor(Qt::green));
        EXPECT_EQ(QColor(shot.pixel(15, 20)), QColor(Qt::red));
        EXPECT_EQ(QColor(shot.pixel(59, 20)), QColor(Qt::red)); // the old edge moved by 10
        EXPECT_EQ(QColor(shot.pixel(60, 20)), QColor(Qt::blue));
    } else {
        ADD_FAILURE() << "no backing store to read";
    }

    // A scroll inside a rectangle, up and left: an L-shaped strip.
    RECT inner{20, 10, 80, 30};
    EXPECT_EQ(ScrollWindowEx(top, -5, -4, &inner, nullptr, update, &bounds, 0), COMPLEXREGION);
    EXPECT_TRUE(Same(bounds, RECT{20, 10, 80, 30}));
    EXPECT_TRUE(PtInRegion(update, 77, 12));
    EXPECT_TRUE(PtInRegion(update, 30, 28));
    EXPECT_FALSE(PtInRegion(update, 30, 12));
    GetWindowRect(child, &childRect);
    EXPECT_EQ(childRect.left, 70); // children stay without SW_SCROLLCHILDREN
    EXPECT_EQ(ScrollWindowEx(top, 0, 0, nullptr, nullptr, update, &bounds, 0), NULLREGION);
    EXPECT_EQ(ScrollWindowEx(reinterpret_cast<HWND>(12345), 1, 0, nullptr, nullptr, nullptr, nullptr, 0), RGN_ERROR);

    DeleteObject(update);
    DestroyWindow(top);
}
