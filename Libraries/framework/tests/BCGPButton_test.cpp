// The kit's button: its face by the visual manager in each state, its
// image, and the highlight that ends with the leave notice.
#include "framework/bcg/CBCGPButton.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/MouseTracking.h"
#include "framework/user/WindowEntry.h"
#include "TestSupport.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

void MoveOver(HWND hwnd)
{
    QWidget* host = WindowTable::Find(hwnd)->host.data();
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), host->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(host, &move);
}

void DrainPosted()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

// The button as WM_PRINTCLIENT draws it, read at one point.
COLORREF PixelOf(HWND button, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 80, 30);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return c;
}

} // namespace

TEST(BCGPButton, FaceFollowsStateImageAndHoverUntilThePointerLeaves)
{
    Watchdog watchdog;
    TestApplication();
    CBCGPVisualManager::SetDefaultManager(nullptr);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CBCGPButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, RECT{10, 10, 90, 40}, &parent, 5));

    const COLORREF normal = PixelOf(button.m_hWnd, 40, 15);
    button.SetState(TRUE);
    EXPECT_TRUE(button.IsPressed());
    const COLORREF pressed = PixelOf(button.m_hWnd, 40, 15);
    EXPECT_NE(normal, pressed);
    button.SetState(FALSE);
    EXPECT_EQ(normal, PixelOf(button.m_hWnd, 40, 15));

    // Hover: the pointer over the button highlights it; moving onto the
    // parent posts the leave notice that ends it.
    MoveOver(button.m_hWnd);
    EXPECT_TRUE(button.IsHighlighted());
    EXPECT_NE(normal, PixelOf(button.m_hWnd, 40, 15));
    MoveOver(parent.m_hWnd);
    DrainPosted();
    EXPECT_FALSE(button.IsHighlighted());

    // An image in the middle of a button without text.
    HDC screen = GetDC(nullptr);
    HBITMAP image = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, image);
        const RECT all{0, 0, 8, 8};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &all, red);
        DeleteObject(red);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    button.SetImage(image);
    EXPECT_EQ(RGB(255, 0, 0), PixelOf(button.m_hWnd, 40, 15));
    EXPECT_NE(RGB(255, 0, 0), PixelOf(button.m_hWnd, 5, 5));
    button.DestroyWindow();
    parent.DestroyWindow();
}

TEST(BCGPButton, LeaveTrackingEndsAfterOneNoticeAndRefusesBadRequests)
{
    TestApplication();
    CWnd a, b;
    ASSERT_TRUE(a.CreateEx(0, nullptr, L"a", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(b.CreateEx(0, nullptr, L"b", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    TRACKMOUSEEVENT bad{0, TME_LEAVE, a.m_hWnd, 0};
    EXPECT_FALSE(TrackMouseEvent(&bad));
    EXPECT_FALSE(TrackMouseEvent(nullptr));
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, a.m_hWnd, 0};
    ASSERT_TRUE(TrackMouseEvent(&track));
    NoteMouseOver(a.m_hWnd); // still over it: nothing
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, a.m_hWnd, WM_MOUSELEAVE, WM_MOUSELEAVE, PM_REMOVE));
    NoteMouseOver(b.m_hWnd);
    EXPECT_TRUE(PeekMessageW(&msg, a.m_hWnd, WM_MOUSELEAVE, WM_MOUSELEAVE, PM_REMOVE));
    NoteMouseOver(nullptr); // tracking ended with the notice
    EXPECT_FALSE(PeekMessageW(&msg, a.m_hWnd, WM_MOUSELEAVE, WM_MOUSELEAVE, PM_REMOVE));
    // Cancelled tracking sends nothing.
    ASSERT_TRUE(TrackMouseEvent(&track));
    TRACKMOUSEEVENT cancel{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_CANCEL, a.m_hWnd, 0};
    ASSERT_TRUE(TrackMouseEvent(&cancel));
    NoteMouseOver(b.m_hWnd);
    EXPECT_FALSE(PeekMessageW(&msg, a.m_hWnd, WM_MOUSELEAVE, WM_MOUSELEAVE, PM_REMOVE));
    a.DestroyWindow();
    b.DestroyWindow();
}
