#include "TestSupport.h"

#include "framework/user/MessageLoop.h"
#include "testing/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

namespace {

using namespace std::chrono_literals;

std::atomic<HWND> g_peer[2];
std::atomic<int> g_recordsMade{0};
std::atomic<int> g_recordsFreed{0};

struct Record {
    int value;
    Record(int v) : value(v) { ++g_recordsMade; }
    ~Record() { ++g_recordsFreed; }
};

constexpr UINT kAsk = WM_APP + 30;     // answers wParam + 1
constexpr UINT kAskBack = WM_APP + 31; // asks the other thread's window while being asked
constexpr UINT kRecord = WM_APP + 32;  // carries a Record

LRESULT PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kAsk:
        return static_cast<LRESULT>(wParam) + 1;
    case kAskBack: {
        const HWND other = g_peer[lParam].load();
        return other ? SendMessageW(other, kAsk, wParam, 0) : 0;
    }
    case kRecord:
        if (wParam & 1)
            AdoptPosted<Record>(lParam);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HWND MakePeer()
{
    return CreateWindowExW(0, L"CrossThreadPeer", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

} // namespace

// Two threads send to each other's windows (each send makes the receiver
// send back), post records and now and then destroy and re-create their
// windows. Nothing deadlocks and every record is freed exactly once.
TEST(CrossThreadSends, MutualSendsWhileWindowsComeAndGo)
{
    Watchdog watchdog(120s);
    RegisterTestClass(L"CrossThreadPeer", PeerProc);
    g_recordsMade = 0;
    g_recordsFreed = 0;
    std::atomic<bool> stop{false};
    std::atomic<int> answered[2] = {0, 0};
    std::atomic<bool> sending[2] = {true, true};
    auto side = [&](int self) {
        const int other = 1 - self;
        g_peer[self] = MakePeer();
        for (int i = 0; !stop; ++i) {
            const HWND peer = g_peer[other].load();
            if (peer) {
                if (SendMessageW(peer, kAskBack, static_cast<WPARAM>(i), self) == i + 1)
                    ++answered[self];
                PostOwned(peer, kRecord, static_cast<WPARAM>(i), std::make_unique<Record>(i));
            }
            if (i % 50 == 49) {
                HWND old = g_peer[self].exchange(nullptr);
                DestroyWindow(old);
                g_peer[self] = MakePeer();
            }
            Pump();
        }
        HWND last = g_peer[self].exchange(nullptr);
        sending[self] = false;
        // Serve the other side until it has stopped sending.
        while (sending[other]) {
            Pump();
            std::this_thread::sleep_for(1ms);
        }
        DestroyWindow(last);
        Pump();
    };
    auto a = std::async(std::launch::async, side, 0);
    auto b = std::async(std::launch::async, side, 1);
    // Both stop once each side has been answered across a few windows of the
    // other's (a starved side may run alone for long, the other's window
    // between two lives).
    EXPECT_TRUE(testing_support::WaitUntil([&] { return answered[0] >= 150 && answered[1] >= 150; }));
    stop = true;
    a.get();
    b.get();
    EXPECT_GT(g_recordsMade, 0);
    EXPECT_EQ(g_recordsFreed, g_recordsMade);
}

namespace {
constexpr UINT kDie = WM_APP + 33;
LRESULT DyingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kDie) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (message == kAsk)
        return static_cast<LRESULT>(wParam) + 1;
    if (message == kRecord && (wParam & 1))
        AdoptPosted<Record>(lParam);
    return message == WM_KICKIDLE ? 0 : DefWindowProcW(hwnd, message, wParam, lParam);
}
} // namespace

TEST(CrossThreadSends, WorkerTrafficToAModalWindowThatDies)
{
    Watchdog watchdog(10s);
    TestApplication();
    RegisterTestClass(L"DyingPeer", DyingProc);
    for (int round = 0; round < 5; ++round) {
        g_recordsMade = 0;
        g_recordsFreed = 0;
        HWND w = CreateWindowExW(0, L"DyingPeer", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_TRUE(w);
        auto worker = std::async(std::launch::async, [w] {
            int answered = 0;
            for (int i = 0; IsWindow(w); ++i) {
                if (SendMessageW(w, kAsk, static_cast<WPARAM>(i), 0) == i + 1)
                    ++answered;
                PostOwned(w, kRecord, static_cast<WPARAM>(i), std::make_unique<Record>(i));
                if (i == 300)
                    PostMessageW(w, kDie, 0, 0);
            }
            return answered;
        });
        EXPECT_EQ(RunModalLoop(w), -1);
        // A send that found the window just before it died still waits to
        // be served.
        MSG msg;
        while (worker.wait_for(1ms) != std::future_status::ready)
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&msg);
        EXPECT_GT(worker.get(), 0);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        EXPECT_EQ(g_recordsFreed, g_recordsMade);
    }
}
