#include "TestSupport.h"

#include "framework/user/MessageLoop.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <ctime>
#include <future>

namespace {

std::vector<UINT> g_seen;
int g_timerTicks = 0;

LRESULT LoopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_APP + 1: // ends the modal loop with wParam
        g_seen.push_back(message);
        EndModalLoop(hwnd, static_cast<INT_PTR>(wParam));
        return 0;
    case WM_APP + 2:
        g_seen.push_back(message);
        return static_cast<LRESULT>(wParam) + 1;
    case WM_APP + 3:
        g_seen.push_back(message);
        return 0;
    case WM_TIMER:
        if (++g_timerTicks == 3) {
            KillTimer(hwnd, wParam);
            PostQuitMessage(5);
        }
        return 0;
    case WM_APP + 8: // the window destroys itself
        DestroyWindow(hwnd);
        return 0;
    case WM_KICKIDLE:
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HWND MakeLoopWindow()
{
    TestApplication();
    RegisterTestClass(L"LoopWindow", LoopProc);
    return CreateWindowExW(0, L"LoopWindow", L"Loop", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                           nullptr);
}

// One that any thread may make: it has no Qt window.
HWND MakeMessageOnlyLoopWindow()
{
    RegisterTestClass(L"LoopWindow", LoopProc);
    return CreateWindowExW(0, L"LoopWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

} // namespace

// A worker sends to the GUI thread while it waits in a modal loop: the send
// is served inside the loop, posts keep their order, and the loop ends with
// the result given to EndModalLoop.
TEST(MessageLoop, ModalLoopServesSendsAndPostsFromWorkers)
{
    Watchdog watchdog;
    HWND w = MakeLoopWindow();
    ASSERT_TRUE(w);
    g_seen.clear();
    auto worker = std::async(std::launch::async, [w] {
        LRESULT r = SendMessageW(w, WM_APP + 2, 41, 0);
        PostMessageW(w, WM_APP + 3, 0, 0);
        PostMessageW(w, WM_APP + 1, 9, 0);
        return r;
    });
    EXPECT_EQ(RunModalLoop(w), 9);
    EXPECT_EQ(worker.get(), 42);
    EXPECT_EQ(g_seen, (std::vector<UINT>{WM_APP + 2, WM_APP + 3, WM_APP + 1}));
    DestroyWindow(w);
}

TEST(MessageLoop, QuitEndsTheModalLoopAndReachesTheOuterLoop)
{
    Watchdog watchdog;
    HWND w = MakeLoopWindow();
    INT_PTR modalResult = 0;
    // The outer loop runs the modal loop from a posted message, as a menu
    // command would.
    int filter = AddThreadMessageFilter([&](MSG& msg) {
        if (msg.message != WM_APP + 7)
            return false;
        PostQuitMessage(3);
        modalResult = RunModalLoop(w);
        return true;
    });
    PostMessageW(w, WM_APP + 7, 0, 0);
    EXPECT_EQ(RunMessageLoop(), 3);
    EXPECT_EQ(modalResult, -1);
    RemoveThreadMessageFilter(filter);
    DestroyWindow(w);
}

TEST(MessageLoop, GuiTimersTickUntilKilled)
{
    Watchdog watchdog;
    HWND w = MakeLoopWindow();
    g_timerTicks = 0;
    ASSERT_TRUE(SetTimer(w, 4, 10, nullptr));
    EXPECT_EQ(RunMessageLoop(), 5);
    EXPECT_EQ(g_timerTicks, 3);
    DestroyWindow(w);
}

namespace {
int g_procTicks = 0;
void CALLBACK_TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    if (++g_procTicks == 2) {
        KillTimer(nullptr, id);
        PostQuitMessage(0);
    }
}
} // namespace

TEST(MessageLoop, ThreadTimerCallsItsProcedure)
{
    Watchdog watchdog;
    TestApplication();
    g_procTicks = 0;
    ASSERT_TRUE(SetTimer(nullptr, 0, 10, CALLBACK_TimerProc));
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(g_procTicks, 2);
}

// Idle runs while the queue is empty, stops when it answers false, and
// starts again from count 0 after a message.
TEST(MessageLoop, IdleRunsFromTheOutermostLoopAndRestartsAfterMessages)
{
    Watchdog watchdog;
    HWND w = MakeLoopWindow();
    std::vector<long> counts;
    int rounds = 0;
    auto idle = [&](long count) {
        counts.push_back(count);
        if (count < 2)
            return true;
        if (++rounds == 1)
            PostMessageW(w, WM_APP + 3, 0, 0);
        else
            PostQuitMessage(0);
        return false;
    };
    EXPECT_EQ(RunMessageLoop(idle), 0);
    EXPECT_EQ(counts, (std::vector<long>{0, 1, 2, 0, 1, 2}));
    DestroyWindow(w);
}

TEST(MessageLoop, WorkerThreadLoopWithoutQt)
{
    Watchdog watchdog;
    auto result = std::async(std::launch::async, [] {
        HWND w = MakeMessageOnlyLoopWindow();
        PostMessageW(w, WM_APP + 1, 12, 0);
        INT_PTR modal = RunModalLoop(w);
        PostQuitMessage(8);
        int code = RunMessageLoop();
        DestroyWindow(w);
        return std::make_pair(modal, code);
    });
    auto [modal, code] = result.get();
    EXPECT_EQ(modal, 12);
    EXPECT_EQ(code, 8);
}

// Runs `body` on the GUI thread (modal loops run Qt's event loop) and on a
// worker thread (modal loops run GetMessage), each bounded by the watchdog.
template <typename Body>
void OnGuiAndWorkerThreads(Body body)
{
    TestApplication();
    {
        SCOPED_TRACE("GUI thread");
        body();
    }
    SCOPED_TRACE("worker thread");
    std::async(std::launch::async, body).get();
}

// A window destroyed while its modal loop runs ends the loop: nothing is
// left that could end it.
TEST(MessageLoop, DestroyingTheWindowEndsItsModalLoop)
{
    Watchdog watchdog(std::chrono::seconds(10));
    OnGuiAndWorkerThreads([] {
        HWND w = MakeMessageOnlyLoopWindow();
        ASSERT_TRUE(w);
        PostMessageW(w, WM_APP + 8, 0, 0);
        EXPECT_EQ(RunModalLoop(w), -1);
        EXPECT_FALSE(IsWindow(w));
        EXPECT_FALSE(IsInModalLoop(w));
    });
}

// A quit queued behind the message that ends the modal loop belongs to the
// loop outside it: the modal loop keeps its result.
TEST(MessageLoop, QuitQueuedAfterTheEndKeepsTheModalResult)
{
    Watchdog watchdog(std::chrono::seconds(10));
    OnGuiAndWorkerThreads([] {
        HWND w = MakeMessageOnlyLoopWindow();
        ASSERT_TRUE(w);
        PostMessageW(w, WM_APP + 1, 9, 0);
        PostQuitMessage(3);
        EXPECT_EQ(RunModalLoop(w), 9);
        EXPECT_EQ(RunMessageLoop(), 3);
        DestroyWindow(w);
    });
}

namespace {
double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}
} // namespace

// Inside one of Qt's own loops (a file dialog, drag and drop) with no modal
// loop of ours to end, a pending quit waits quietly for our next
// GetMessage instead of being taken and re-posted over and over.
TEST(MessageLoop, PendingQuitInsideQtsOwnLoopWaitsForGetMessage)
{
    Watchdog watchdog(std::chrono::seconds(10));
    HWND w = MakeLoopWindow();
    g_seen.clear();
    PostQuitMessage(4);
    QEventLoop qtLoop;
    QTimer::singleShot(0, [w] { PostMessageW(w, WM_APP + 3, 0, 0); });
    QTimer::singleShot(300, &qtLoop, &QEventLoop::quit);
    const double cpuBefore = ThreadCpuMs();
    qtLoop.exec();
    const double cpuSpent = ThreadCpuMs() - cpuBefore;
    EXPECT_LT(cpuSpent, 150.0) << "the GUI thread spun while the quit was pending";
    // Posted messages still flowed inside Qt's loop.
    EXPECT_EQ(g_seen, (std::vector<UINT>{WM_APP + 3}));
    EXPECT_EQ(RunMessageLoop(), 4);
    DestroyWindow(w);
}

namespace {
std::atomic<int> g_recordsFreed{0};
struct Record {
    int value;
    ~Record() { ++g_recordsFreed; }
};
} // namespace

// A thread message's record stays alive while its handler runs a nested
// modal loop, and the handler may still adopt it afterwards.
TEST(MessageLoop, ThreadMessageRecordOutlivesANestedModalLoop)
{
    Watchdog watchdog(std::chrono::seconds(10));
    OnGuiAndWorkerThreads([] {
        HWND w = MakeMessageOnlyLoopWindow();
        ASSERT_TRUE(w);
        g_recordsFreed = 0;
        int freedDuringLoop = -1;
        int value = 0;
        const int filter = AddThreadMessageFilter([&](MSG& msg) {
            if (msg.message != WM_APP + 20 || msg.hwnd)
                return false;
            PostMessageW(w, WM_APP + 1, 0, 0);
            RunModalLoop(w);
            freedDuringLoop = g_recordsFreed;
            if (freedDuringLoop == 0)
                value = AdoptPosted<Record>(msg.lParam)->value;
            PostQuitMessage(0);
            return true;
        });
        ASSERT_TRUE(PostOwned(nullptr, WM_APP + 20, 0, std::unique_ptr<Record>(new Record{7})));
        EXPECT_EQ(RunMessageLoop(), 0);
        RemoveThreadMessageFilter(filter);
        EXPECT_EQ(freedDuringLoop, 0);
        EXPECT_EQ(value, 7);
        EXPECT_EQ(g_recordsFreed, 1);
        DestroyWindow(w);
    });
}
