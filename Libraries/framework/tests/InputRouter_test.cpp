#include "TestSupport.h"

#include "framework/user/InputState.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/WindowEntry.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> g_input;

LRESULT InputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST))
        g_input.push_back({hwnd, message, wParam, lParam});
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

QWidget* HostOf(HWND hwnd) { return WindowTable::Find(hwnd)->host.data(); }

void Click(HWND hwnd, QPoint at, QEvent::Type type = QEvent::MouseButtonPress)
{
    QWidget* host = HostOf(hwnd);
    QMouseEvent event(type, QPointF(at), host->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &event);
}

void Press(HWND hwnd, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(HostOf(hwnd), &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(HostOf(hwnd), &up);
}

void DrainPosted()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        PumpMessage(msg);
}

} // namespace

TEST(InputRouter, MouseGoesToTheWindowUnderThePointerOrTheCaptureInClientCoordinates)
{
    Watchdog watchdog;
    TestApplication();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = InputProc;
    wc.lpszClassName = L"InputWindow";
    RegisterClassExW(&wc);
    HWND top = CreateWindowExW(0, L"InputWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(0, L"InputWindow", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 50, 50, top, nullptr,
                                 nullptr, nullptr);
    g_input.clear();
    Click(child, QPoint(5, 6)); // host coordinates: inside the one-pixel border
    ASSERT_EQ(g_input.size(), 1u);
    EXPECT_EQ(g_input[0].hwnd, child);
    EXPECT_EQ(g_input[0].message, (UINT)WM_LBUTTONDOWN);
    EXPECT_EQ(g_input[0].wParam, MK_LBUTTON);
    EXPECT_EQ(GET_X_LPARAM(g_input[0].lParam), 4);
    EXPECT_EQ(GET_Y_LPARAM(g_input[0].lParam), 5);
    Click(child, QPoint(5, 6), QEvent::MouseButtonDblClick);
    EXPECT_EQ(g_input.back().message, (UINT)WM_LBUTTONDBLCLK);

    // With the capture set, the parent gets the child's mouse, in its own
    // client coordinates.
    SetCapture(top);
    Click(child, QPoint(5, 6), QEvent::MouseButtonRelease);
    EXPECT_EQ(g_input.back().hwnd, top);
    EXPECT_EQ(g_input.back().message, (UINT)WM_LBUTTONUP);
    EXPECT_EQ(GET_X_LPARAM(g_input.back().lParam), 15);
    ReleaseCapture();

    // A disabled top-level window gets no input at all (a modal dialog's owner).
    EnableWindow(top, FALSE);
    const size_t before = g_input.size();
    Click(child, QPoint(5, 6));
    EXPECT_EQ(g_input.size(), before);
    EnableWindow(top, TRUE);
    DestroyWindow(top);
}

TEST(InputRouter, KeysGoToTheFocusWindowAndTranslateToCharacters)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"KeyWindow", InputProc);
    HWND top = CreateWindowExW(0, L"KeyWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(0, L"KeyWindow", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
    SetFocus(child);
    g_input.clear();
    Press(top, Qt::Key_A, QStringLiteral("a"));
    DrainPosted();
    ASSERT_EQ(g_input.size(), 3u);
    EXPECT_EQ(g_input[0].hwnd, child);
    EXPECT_EQ(g_input[0].message, (UINT)WM_KEYDOWN);
    EXPECT_EQ(g_input[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(g_input[1].message, (UINT)WM_KEYUP);
    EXPECT_EQ(g_input[1].lParam & (3u << 30), 3u << 30); // previous state and transition bits
    EXPECT_EQ(g_input[2].message, (UINT)WM_CHAR);
    EXPECT_EQ(g_input[2].wParam, static_cast<WPARAM>(L'a'));

    g_input.clear();
    Press(top, Qt::Key_F, QStringLiteral("f"), Qt::AltModifier);
    DrainPosted();
    ASSERT_GE(g_input.size(), 2u);
    EXPECT_EQ(g_input[0].message, (UINT)WM_SYSKEYDOWN);
    EXPECT_NE(g_input[0].lParam & (1 << 29), 0); // Alt bit
    EXPECT_EQ(g_input.back().message, (UINT)WM_SYSCHAR);

    // Key state is tracked for GetKeyState.
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QCoreApplication::sendEvent(HostOf(top), &shiftDown);
    EXPECT_NE(GetKeyState(0x10) & 0x8000, 0);
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(HostOf(top), &shiftUp);
    EXPECT_EQ(GetKeyState(0x10) & 0x8000, 0);
    DestroyWindow(top);
}
