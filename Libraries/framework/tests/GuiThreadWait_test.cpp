#include "TestSupport.h"

#include "framework/user/WindowEntry.h"
#include "platform/Handle.h"
#include "platform/Sync.h"
#include "testing/WaitUntil.h"

#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

namespace {

std::vector<UINT> g_keys;
std::atomic<int> g_keyCount{0};  // read by other threads, unlike g_keys

LRESULT KeyWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN) {
        g_keys.push_back(static_cast<UINT>(wParam));
        ++g_keyCount;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND MakeKeyWindow()
{
    TestApplication();
    RegisterTestClass(L"WaitKeyWindow", KeyWindowProc);
    HWND hwnd = CreateWindowExW(0, L"WaitKeyWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                                nullptr);
    SetFocus(hwnd);
    g_keys.clear();
    g_keyCount = 0;
    return hwnd;
}

// A key press queued in Qt, as the window system delivers one.
void QueueKey(HWND hwnd, int delayMs)
{
    QWidget* host = WindowTable::Find(hwnd)->host.data();
    QTimer::singleShot(delayMs, host, [host] {
        QCoreApplication::postEvent(host, new QKeyEvent(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier));
    });
}

} // namespace

TEST(GuiThreadWait, InputIsHandledWhileTheGuiThreadWaitsForAnObject)
{
    Watchdog watchdog(std::chrono::seconds(120));
    HWND hwnd = MakeKeyWindow();
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The object is signalled only once the key has been handled, which can
    // only happen inside the wait.
    std::thread setter([event] {
        testing_support::WaitUntil([] { return g_keyCount.load() > 0; });
        SetEvent(event);
    });
    QueueKey(hwnd, 10);
    // Not woken by input: the key is handled and the wait goes on.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 90000, QS_POSTMESSAGE), WAIT_OBJECT_0);
    setter.join();
    EXPECT_EQ(g_keys, (std::vector<UINT>{0x74}));
    CloseHandle(event);
    DestroyWindow(hwnd);
}

TEST(GuiThreadWait, InputOrAPostedMessageEndsAWaitThatAsksForThem)
{
    Watchdog watchdog;
    HWND hwnd = MakeKeyWindow();
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    QueueKey(hwnd, 10);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 5000, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(g_keys.size(), 1u);
    PostMessageW(hwnd, WM_USER, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 5000, QS_POSTMESSAGE), WAIT_OBJECT_0 + 1);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 60, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
    CloseHandle(event);
    DestroyWindow(hwnd);
}
