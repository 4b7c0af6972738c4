#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/user/Cursors.h"
#include "framework/user/Metrics.h"
#include "framework/user/WindowEntry.h"

#include <QCursor>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

std::vector<LPARAM> g_setCursor; // lParam of each WM_SETCURSOR the child saw
bool g_parentPicks = false;

LRESULT CursorParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETCURSOR && g_parentPicks) {
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_HAND)));
        return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CursorChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETCURSOR)
        g_setCursor.push_back(lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

QWidget* HostOf(HWND hwnd) { return WindowTable::Find(hwnd)->host.data(); }

void MoveOver(HWND hwnd)
{
    QWidget* host = HostOf(hwnd);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), host->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(host, &move);
}

} // namespace

TEST(Cursors, StandardCursorsAreQtShapes)
{
    TestApplication();
    const struct {
        WORD id;
        Qt::CursorShape shape;
    } table[] = {{IDC_ARROW, Qt::ArrowCursor},      {IDC_IBEAM, Qt::IBeamCursor},       {IDC_WAIT, Qt::WaitCursor},
                 {IDC_CROSS, Qt::CrossCursor},      {IDC_SIZEWE, Qt::SizeHorCursor},    {IDC_SIZENS, Qt::SizeVerCursor},
                 {IDC_SIZENWSE, Qt::SizeFDiagCursor}, {IDC_SIZEALL, Qt::SizeAllCursor}, {IDC_NO, Qt::ForbiddenCursor},
                 {IDC_HAND, Qt::PointingHandCursor}, {IDC_APPSTARTING, Qt::BusyCursor}};
    for (const auto& row : table) {
        HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(row.id));
        ASSERT_TRUE(cursor) << row.id;
        EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(row.id)), cursor);
        EXPECT_EQ(QCursorOf(cursor).shape(), row.shape) << row.id;
    }
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(12345)), nullptr);
    RegisterControlClasses();
    HWND edit = CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(edit, GCLP_HCURSOR)),
              LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_IBEAM)));
    DestroyWindow(edit);
}

TEST(Cursors, TheWindowUnderThePointerPicksItsCursorUnlessTheParentDoes)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"CursorParent", CursorParentProc);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = CursorChildProc;
    wc.lpszClassName = L"CursorChild";
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_CROSS));
    RegisterClassExW(&wc);
    HWND parent = CreateWindowExW(0, L"CursorParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND child = CreateWindowExW(0, L"CursorChild", L"", WS_CHILD | WS_VISIBLE, 10, 10, 80, 80, parent, nullptr, nullptr,
                                 nullptr);
    g_setCursor.clear();
    g_parentPicks = false;
    MoveOver(child);
    ASSERT_EQ(g_setCursor.size(), 1u);
    EXPECT_EQ(g_setCursor[0], MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(HostOf(child)->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_CROSS)));

    g_parentPicks = true;
    MoveOver(child);
    EXPECT_EQ(HostOf(child)->cursor().shape(), Qt::PointingHandCursor);
    g_parentPicks = false;

    // A hidden cursor stays hidden until it is shown as often as hidden.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(HostOf(child)->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(HostOf(child)->cursor().shape(), Qt::PointingHandCursor);

    // The capture window gets no WM_SETCURSOR.
    SetCapture(child);
    g_setCursor.clear();
    MoveOver(child);
    EXPECT_TRUE(g_setCursor.empty());
    ReleaseCapture();
    DestroyWindow(parent);
}

TEST(Cursors, ClipRectangleIsKeptAndAnEmptyOneRefused)
{
    TestApplication();
    const RECT clip{10, 20, 110, 220};
    ASSERT_TRUE(ClipCursor(&clip));
    RECT seen{};
    ASSERT_TRUE(GetClipCursor(&seen));
    EXPECT_EQ(seen.left, 10);
    EXPECT_EQ(seen.bottom, 220);
    const RECT empty{50, 50, 50, 60};
    EXPECT_FALSE(ClipCursor(&empty));
    ASSERT_TRUE(ClipCursor(nullptr));
    ASSERT_TRUE(GetClipCursor(&seen));
    EXPECT_EQ(seen.right - seen.left, GetSystemMetrics(SM_CXVIRTUALSCREEN));
}
