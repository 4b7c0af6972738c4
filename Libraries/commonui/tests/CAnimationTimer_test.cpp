#include "commonui/animation/CAnimationTimer.h"

#include "framework/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<WPARAM, LPARAM>> g_received;

LRESULT ReceiverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER) {
        g_received.emplace_back(wParam, lParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND MakeReceiver()
{
    RegisterTestClass(L"AnimationReceiver", ReceiverProc);
    return CreateWindowExW(0, L"AnimationReceiver", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// Pumps messages until `done` or two seconds have passed.
template <typename Done>
void PumpUntil(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    MSG msg;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

std::vector<double> g_callbackValues;
void RecordValue(void*, double value) { g_callbackValues.push_back(value); }

} // namespace

TEST(CAnimationTimer, RisingAnimationEndsExactlyOnItsEndValue)
{
    Watchdog watchdog;
    TestApplication();
    HWND receiver = MakeReceiver();
    g_received.clear();
    CAnimationTimer timer;
    EXPECT_EQ(timer.GetValue(), 0); // before any start
    ASSERT_TRUE(timer.Start(0.25, 1.0 / 60, 0, 255, receiver, WM_USER, 1));
    PumpUntil([] { return !g_received.empty() && g_received.back().second == 255; });
    ASSERT_FALSE(g_received.empty());
    EXPECT_EQ(g_received.back().second, 255);
    LPARAM previous = -1;
    for (const auto& [parameter, value] : g_received) {
        EXPECT_EQ(parameter, 1u);
        EXPECT_GE(value, previous);
        previous = value;
    }
    EXPECT_EQ(timer.GetValue(), 255);
    EXPECT_FALSE(timer.Stop()); // already finished
    DestroyWindow(receiver);
}

TEST(CAnimationTimer, FallingAnimationWindowBeatsCallbackAndRestartReplaces)
{
    Watchdog watchdog;
    TestApplication();
    HWND receiver = MakeReceiver();
    g_received.clear();
    g_callbackValues.clear();
    CAnimationTimer timer;
    timer.SetCallback(&RecordValue, nullptr);
    ASSERT_TRUE(timer.Start(10, 0.01, 0, 1000, receiver, WM_USER, 5));
    // A second start replaces the first animation.
    ASSERT_TRUE(timer.Start(0.1, 0.01, 255, 0, receiver, WM_USER, 2));
    PumpUntil([] { return !g_received.empty() && g_received.back().second == 0; });
    ASSERT_FALSE(g_received.empty());
    EXPECT_EQ(g_received.back().second, 0);
    for (const auto& entry : g_received)
        EXPECT_EQ(entry.first, 2u);
    EXPECT_TRUE(g_callbackValues.empty()); // the window took every value

    // Without a window the callback gets the values, the end value last.
    ASSERT_TRUE(timer.Start(0.05, 0.01, 1, 2, nullptr, WM_USER, 0));
    PumpUntil([] { return !g_callbackValues.empty() && g_callbackValues.back() == 2.0; });
    ASSERT_FALSE(g_callbackValues.empty());
    EXPECT_EQ(g_callbackValues.back(), 2.0);
    DestroyWindow(receiver);
}

TEST(CAnimationTimer, EmptyAnimationsDoNotStart)
{
    CAnimationTimer timer;
    EXPECT_FALSE(timer.Start(0.25, 0.01, 3, 3, nullptr, WM_USER, 0));
    EXPECT_FALSE(timer.Start(0, 0.01, 0, 3, nullptr, WM_USER, 0));
    EXPECT_FALSE(timer.Start(0.25, 0, 0, 3, nullptr, WM_USER, 0));
    EXPECT_FALSE(timer.Stop());
}
