#include "framework/user/MessageQueue.h"
#include "framework/win/Messages.h"
#include "platform/Handle.h"
#include "platform/Sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Counts how often payloads are freed, to prove "exactly once".
std::atomic<int> g_freed{0};
struct Payload {
    int value;
    ~Payload() { ++g_freed; }
};
void FreePayload(LPARAM lp) { delete reinterpret_cast<Payload*>(lp); }

MSG ThreadMsg(UINT message, WPARAM wp = 0, LPARAM lp = 0) { return MSG{nullptr, message, wp, lp, 0, {}, 0}; }

// Runs `body` on a thread and fails the test instead of hanging.
template <typename F>
void RunBounded(F body, std::chrono::seconds limit = 10s)
{
    auto done = std::async(std::launch::async, body);
    if (done.wait_for(limit) != std::future_status::ready) {
        // The future's destructor would wait for ever: end the run instead.
        std::fprintf(stderr, "test body timed out\n");
        std::_Exit(1);
    }
    done.get();
}

} // namespace

TEST(MessageQueue, PostedMessagesComeBackInOrderAndQuitLast)
{
    RunBounded([] {
        auto queue = MessageQueue::ForCurrentThread();
        queue->PostQuit(7);
        for (UINT i = 1; i <= 3; ++i)
            ASSERT_TRUE(queue->Post(ThreadMsg(WM_USER + i)));
        MSG msg;
        for (UINT i = 1; i <= 3; ++i) {
            ASSERT_TRUE(queue->Get(msg, {}));
            EXPECT_EQ(msg.message, WM_USER + i);
        }
        EXPECT_FALSE(queue->Get(msg, {}));
        EXPECT_EQ(msg.message, WM_QUIT);
        EXPECT_EQ(msg.wParam, 7u);
    });
}

TEST(MessageQueue, FilteredPeekLeavesOtherMessagesQueued)
{
    RunBounded([] {
        auto queue = MessageQueue::ForCurrentThread();
        queue->Post(ThreadMsg(WM_USER + 1));
        queue->Post(ThreadMsg(WM_APP + 5));
        queue->Post(ThreadMsg(WM_USER + 2));
        MSG msg;
        ASSERT_TRUE(queue->Peek(msg, {nullptr, WM_APP, WM_APP + 10}, PM_NOREMOVE));
        EXPECT_EQ(msg.message, WM_APP + 5);
        EXPECT_EQ(queue->PostedCount(), 3u);
        ASSERT_TRUE(queue->Peek(msg, {nullptr, WM_APP, WM_APP + 10}, PM_REMOVE));
        EXPECT_FALSE(queue->Peek(msg, {nullptr, WM_APP, WM_APP + 10}, PM_REMOVE));
        ASSERT_TRUE(queue->Peek(msg, {}, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_USER + 1);
        // A filter for thread messages only skips window messages.
        MSG forWindow = ThreadMsg(WM_USER + 9);
        forWindow.hwnd = reinterpret_cast<HWND>(0x100000001);
        queue->Post(forWindow);
        HWND threadOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));
        ASSERT_TRUE(queue->Peek(msg, {threadOnly, 0, 0}, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_USER + 2);
        EXPECT_FALSE(queue->Peek(msg, {threadOnly, 0, 0}, PM_REMOVE));
        EXPECT_EQ(queue->Purge([](const MSG&) { return true; }), 1u);
    });
}

TEST(MessageQueue, PayloadsAreFreedExactlyOnce)
{
    RunBounded([] {
        g_freed = 0;
        auto queue = MessageQueue::ForCurrentThread();
        auto post = [&](int value) {
            return queue->Post(ThreadMsg(WM_USER, 0, reinterpret_cast<LPARAM>(new Payload{value})), FreePayload);
        };
        // Purged.
        ASSERT_TRUE(post(1));
        EXPECT_EQ(queue->Purge([](const MSG& m) { return m.message == WM_USER; }), 1u);
        EXPECT_EQ(g_freed, 1);
        // Retrieved and adopted by the receiver: the queue does not free it.
        ASSERT_TRUE(post(2));
        MSG msg;
        ASSERT_TRUE(queue->Get(msg, {}));
        ASSERT_TRUE(queue->AdoptPayload(msg.lParam));
        delete reinterpret_cast<Payload*>(msg.lParam);
        EXPECT_EQ(g_freed, 2);
        // Retrieved and dispatched without adoption: freed after dispatch.
        ASSERT_TRUE(post(3));
        ASSERT_TRUE(queue->Get(msg, {}));
        queue->EnterDispatch();
        EXPECT_EQ(reinterpret_cast<Payload*>(msg.lParam)->value, 3);
        queue->LeaveDispatch();
        queue->ReleasePayload(msg.lParam);
        EXPECT_EQ(g_freed, 3);
        queue->ReleasePayload(msg.lParam);
        EXPECT_EQ(g_freed, 3);
        // Left in the queue when the thread ends: freed by the shutdown.
        ASSERT_TRUE(post(4));
    });
    EXPECT_EQ(g_freed, 4);
}

TEST(MessageQueue, AFullQueueRefusesPostsAndFreesTheirPayloads)
{
    RunBounded([] {
        g_freed = 0;
        auto queue = MessageQueue::ForCurrentThread();
        for (size_t i = 0; i < MessageQueue::kPostLimit; ++i)
            ASSERT_TRUE(queue->Post(ThreadMsg(WM_USER)));
        EXPECT_FALSE(queue->Post(ThreadMsg(WM_USER, 0, reinterpret_cast<LPARAM>(new Payload{1})), FreePayload));
        EXPECT_EQ(g_freed, 1);
        MSG msg;
        ASSERT_TRUE(queue->Peek(msg, {}, PM_REMOVE));
        EXPECT_TRUE(queue->Post(ThreadMsg(WM_USER)));
    });
}

TEST(MessageQueue, PostsFromWorkersKeepTheirOrderPerSender)
{
    RunBounded([] {
        auto queue = MessageQueue::ForCurrentThread();
        constexpr int kPerThread = 500;
        std::vector<std::thread> workers;
        for (WPARAM sender = 0; sender < 4; ++sender)
            workers.emplace_back([queue, sender] {
                for (int i = 0; i < kPerThread; ++i)
                    while (!queue->Post(ThreadMsg(WM_USER, sender, i)))
                        std::this_thread::yield();
            });
        std::vector<LPARAM> last(4, -1);
        MSG msg;
        for (int n = 0; n < 4 * kPerThread; ++n) {
            ASSERT_TRUE(queue->Get(msg, {}));
            EXPECT_EQ(msg.lParam, last[msg.wParam] + 1);
            last[msg.wParam] = msg.lParam;
        }
        for (auto& w : workers)
            w.join();
    });
}

TEST(MessageQueue, SendBlocksTheSenderAndRunsOnTheTargetThread)
{
    RunBounded([] {
        auto target = MessageQueue::ForCurrentThread();
        std::thread::id targetThread = std::this_thread::get_id();
        std::atomic<bool> stop{false};
        std::thread worker([&] {
            auto self = MessageQueue::ForCurrentThread();
            bool delivered = false;
            LRESULT r = target->SendFrom(*self, [&] {
                EXPECT_EQ(std::this_thread::get_id(), targetThread);
                return LRESULT{42};
            }, std::nullopt, &delivered);
            EXPECT_EQ(r, 42);
            EXPECT_TRUE(delivered);
            stop = true;
            target->Post(ThreadMsg(WM_NULL));
        });
        MSG msg;
        while (!stop)
            target->Get(msg, {});
        worker.join();
    });
}

// Two threads sending to each other at the same time: each serves the
// other's send while it waits for its own.
TEST(MessageQueue, CrossSendsDoNotDeadlock)
{
    RunBounded([] {
        std::promise<std::shared_ptr<MessageQueue>> aQueue, bQueue;
        auto aFuture = aQueue.get_future().share();
        auto bFuture = bQueue.get_future().share();
        std::atomic<int> served{0};
        std::atomic<int> finished{0};
        auto body = [&](std::promise<std::shared_ptr<MessageQueue>>& mine,
                        std::shared_future<std::shared_ptr<MessageQueue>> other) {
            auto self = MessageQueue::ForCurrentThread();
            mine.set_value(self);
            auto peer = other.get();
            for (int i = 0; i < 200; ++i) {
                // The peer sends back to us while we wait: nested, re-entrant.
                LRESULT r = peer->SendFrom(*self, [&, self] {
                    ++served;
                    return self->SendFrom(*peer, [] { return LRESULT{1}; }) + 1;
                });
                EXPECT_EQ(r, 2);
            }
            // Stay alive, serving, until the peer is done too.
            ++finished;
            while (finished < 2) {
                self->ServeSends();
                self->WaitForInput(10);
            }
        };
        std::thread a(body, std::ref(aQueue), bFuture);
        std::thread b(body, std::ref(bQueue), aFuture);
        a.join();
        b.join();
        EXPECT_EQ(served, 400);
    });
}

TEST(MessageQueue, SendToAnEndedThreadReturnsZero)
{
    RunBounded([] {
        auto self = MessageQueue::ForCurrentThread();
        std::shared_ptr<MessageQueue> gone;
        std::thread([&] { gone = MessageQueue::ForCurrentThread(); }).join();
        bool delivered = true;
        EXPECT_EQ(gone->SendFrom(*self, [] { return LRESULT{5}; }, std::nullopt, &delivered), 0);
        EXPECT_FALSE(delivered);
        EXPECT_FALSE(gone->Post(ThreadMsg(WM_USER)));
        // A target that never answers: the time-out releases the sender.
        std::promise<void> release;
        std::shared_ptr<MessageQueue> busy;
        std::promise<void> ready;
        std::thread stuck([&] {
            busy = MessageQueue::ForCurrentThread();
            ready.set_value();
            release.get_future().wait();
        });
        ready.get_future().wait();
        auto start = MessageQueue::Clock::now();
        EXPECT_EQ(busy->SendFrom(*self, [] { return LRESULT{5}; }, 50, &delivered), 0);
        EXPECT_FALSE(delivered);
        EXPECT_GE(MessageQueue::Clock::now() - start, 45ms);
        release.set_value();
        stuck.join();
    });
}

TEST(MessageQueue, WorkerThreadTimersFireOnlyWhenNothingIsPosted)
{
    RunBounded([] {
        auto queue = MessageQueue::ForCurrentThread();
        HWND window = reinterpret_cast<HWND>(0x100000001);
        const UINT_PTR threadTimer = queue->SetTimer(nullptr, 99, 10, nullptr);
        EXPECT_NE(threadTimer, 0u);
        queue->SetTimer(window, 5, 10, nullptr);
        queue->SetTimer(window, 5, 20, nullptr); // replaces, not adds
        std::this_thread::sleep_for(30ms);
        queue->Post(ThreadMsg(WM_USER));
        MSG msg;
        ASSERT_TRUE(queue->Get(msg, {}));
        EXPECT_EQ(msg.message, (UINT)WM_USER);
        int windowTicks = 0, threadTicks = 0;
        const auto start = MessageQueue::Clock::now();
        while (MessageQueue::Clock::now() - start < 200ms) {
            ASSERT_TRUE(queue->Get(msg, {}));
            ASSERT_EQ(msg.message, WM_TIMER);
            if (msg.hwnd == window && msg.wParam == 5)
                ++windowTicks;
            else if (!msg.hwnd && msg.wParam == threadTimer)
                ++threadTicks;
            else
                ADD_FAILURE() << "unexpected timer";
        }
        // At most one pending tick per timer: a late reader does not get a burst.
        EXPECT_GE(windowTicks, 4);
        EXPECT_LE(windowTicks, 11);
        EXPECT_GE(threadTicks, 3);
        EXPECT_TRUE(queue->KillTimer(window, 5));
        EXPECT_FALSE(queue->KillTimer(window, 5));
        EXPECT_TRUE(queue->KillTimer(nullptr, threadTimer));
        EXPECT_FALSE(queue->WaitForInput(30));
    });
}

TEST(MessageQueue, WaitForInputWakesOnAPostFromAnotherThread)
{
    RunBounded([] {
        auto queue = MessageQueue::ForCurrentThread();
        std::thread poster([queue] {
            std::this_thread::sleep_for(20ms);
            queue->Post(ThreadMsg(WM_USER));
        });
        EXPECT_TRUE(queue->WaitForInput(5000));
        EXPECT_EQ(queue->Status() & QS_POSTMESSAGE, QS_POSTMESSAGE);
        poster.join();
    });
}

TEST(MessageQueue, WaitWithObjectsWakesForAnObjectAMessageOrTheTimeOut)
{
    RunBounded([] {
        auto queue = MessageQueue::ForCurrentThread();
        HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        ASSERT_TRUE(event);
        EXPECT_EQ(queue->WaitWithObjects(1, &event, FALSE, 20, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));

        std::thread setter([event] {
            std::this_thread::sleep_for(20ms);
            SetEvent(event);
        });
        EXPECT_EQ(queue->WaitWithObjects(1, &event, FALSE, 5000, QS_ALLINPUT), WAIT_OBJECT_0);
        setter.join();
        ResetEvent(event);

        std::thread poster([queue] {
            std::this_thread::sleep_for(20ms);
            queue->Post(ThreadMsg(WM_USER));
        });
        EXPECT_EQ(queue->WaitWithObjects(1, &event, FALSE, 5000, QS_POSTMESSAGE), WAIT_OBJECT_0 + 1);
        poster.join();
        // A message kind outside the mask does not end the wait.
        EXPECT_EQ(queue->WaitWithObjects(1, &event, FALSE, 30, QS_TIMER), static_cast<DWORD>(WAIT_TIMEOUT));
        // Sends are served during the wait even when the mask leaves them out.
        std::thread sender([queue] {
            auto self = MessageQueue::ForCurrentThread();
            EXPECT_EQ(queue->SendFrom(*self, [] { return LRESULT{3}; }), 3);
        });
        EXPECT_EQ(queue->WaitWithObjects(1, &event, FALSE, 100, QS_TIMER), static_cast<DWORD>(WAIT_TIMEOUT));
        sender.join();
        EXPECT_EQ(queue->WaitWithObjects(0, nullptr, FALSE, 0, QS_POSTMESSAGE), WAIT_OBJECT_0);
        CloseHandle(event);
    });
}
