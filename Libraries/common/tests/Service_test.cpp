#include "common/threads/Service.h"

#include "common/threads/ThreadLib.h"
#include "platform/EventLog.h"
#include "platform/Thread.h"

#include "ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace thread_test;

constexpr ULONGLONG kEcho = 101;      // answers parameter + 1
constexpr ULONGLONG kBlock = 102;     // answers 7 once released
constexpr ULONGLONG kThrow = 103;

class TestService : public Service {
public:
    TestService(DWORD mode, DWORD maximumWorkers) : Service(L"TestService", mode, maximumWorkers) {}
    // A test that failed half-way still leaves no thread inside the service.
    ~TestService() override
    {
        release = true;
        if (GetFrontDeskId() != 0)
            Stop();
    }

    std::atomic<bool> release{false};
    std::atomic<int> busy{0};
    std::atomic<int> mostBusy{0};
    std::atomic<int> handled{0};
    std::atomic<DWORD> lastHandlerThread{0};

    // Requests waiting for a worker. The front desk changes the queue
    // without a lock; a test only polls it while waiting for a count.
    LONG QueuedRequests() const { return m_requestQueue ? m_requestQueue->Count() : 0; }

protected:
    DWORD HandleRequest(DWORD requesterId, DWORD count, const ULONGLONG* arguments) override
    {
        // Copied first: the list is gone once the requester is answered.
        const ULONGLONG command = arguments[0];
        const ULONGLONG parameter = count > 1 ? arguments[1] : 0;
        lastHandlerThread = ThreadLib::GetCurrentThreadId();
        DWORD result = 0;
        if (command == kEcho) {
            result = static_cast<DWORD>(parameter + 1);
        } else if (command == kBlock) {
            const int now = ++busy;
            int seen = mostBusy;
            while (now > seen && !mostBusy.compare_exchange_weak(seen, now)) {
            }
            // Sleep is a wait: a terminated worker gets out of it at once.
            for (int waited = 0; !release && waited < 10000; ++waited)
                Sleep(1);
            --busy;
            result = 7;
        } else if (command == kThrow) {
            throw std::runtime_error("handler failed");
        }
        ++handled;
        if (GetMode() == SingleThreaded)
            return result;
        ThreadMessage answer;
        answer.code = result;
        ThreadLib::ReplyFor(requesterId, GetFrontDeskId(), &answer);
        return result;
    }
};

// A client on its own thread; the answer lands in result.
struct Client {
    std::atomic<DWORD> result{0xDEAD};
    std::atomic<bool> done{false};
    DWORD id = 0;

    void Start(Service& service, ULONGLONG command, ULONGLONG parameter = 0)
    {
        id = StartThread([this, &service, command, parameter] {
            result = service.Request(2, command, parameter);
            done = true;
        });
    }
    bool Wait() { return WaitUntil([this] { return done.load(); }); }
};

TEST(ServiceTest, MaximumWorkersDefaultsTo20InTheBoundedModes)
{
    const struct {
        DWORD mode, given, expected;
    } cases[] = {
        {0, 5, 0}, {1, 5, 0}, {2, 0, 20}, {3, 0, 20}, {4, 0, 20}, {2, 10, 10}, {4, 3, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestService(c.mode, c.given).GetMaximumWorkers(), c.expected) << c.mode;
}

TEST(ServiceTest, EveryModeServesRequestsAndStops)
{
    for (DWORD mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        TestService service(mode, 2);
        EXPECT_EQ(service.Request(2, kEcho, 1), 0u) << "not started";
        ASSERT_EQ(service.Start(7), 1u);
        EXPECT_EQ(service.IsStarted(), 1);
        EXPECT_EQ(service.Start(7), 0u) << "already started";
        for (ULONGLONG i = 0; i < 5; ++i)
            EXPECT_EQ(service.Request(2, kEcho, i * 10), i * 10 + 1);
        EXPECT_EQ(service.Request(0, kEcho, 1), 0u);
        EXPECT_EQ(service.handled.load(), 5);
        if (mode == 0)
            EXPECT_EQ(service.lastHandlerThread.load(), service.GetFrontDeskId());
        else
            EXPECT_NE(service.lastHandlerThread.load(), service.GetFrontDeskId());
        const DWORD frontDesk = service.GetFrontDeskId();
        EXPECT_EQ(service.Stop(), 1);
        EXPECT_EQ(service.IsStarted(), 0);
        EXPECT_TRUE(WaitForEnd(frontDesk));
        EXPECT_EQ(service.Request(2, kEcho, 1), 0u) << "stopped";

        // A stopped service starts again with its tables.
        ASSERT_EQ(service.Start(7), 1u);
        EXPECT_EQ(service.Request(2, kEcho, 41), 42u);
        EXPECT_EQ(service.Stop(), 1);
    }
}

TEST(ServiceTest, StaticPoolQueuesWhatItsIdleWorkersCannotTake)
{
    TestService service(Service::MultiStaticPool, 2);
    ASSERT_EQ(service.Start(7), 1u);
    EXPECT_EQ(service.GetWorkerCount(), 2u);
    Client clients[3];
    for (Client& client : clients)
        client.Start(service, kBlock);
    ASSERT_TRUE(WaitUntil([&] { return service.busy == 2; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(service.busy.load(), 2) << "the third request waits in the queue";
    service.release = true;
    for (Client& client : clients) {
        ASSERT_TRUE(client.Wait());
        EXPECT_EQ(client.result.load(), 7u);
    }
    EXPECT_EQ(service.mostBusy.load(), 2);
    EXPECT_EQ(service.GetWorkerCount(), 2u) << "pool workers stay";
    EXPECT_EQ(service.Stop(), 1);
}

TEST(ServiceTest, BoundedNonPoolCreatesWorkersUpToItsMaximumAndRetiresThem)
{
    TestService service(Service::MultiBoundedNonPool, 10);
    ASSERT_EQ(service.Start(7), 1u);
    std::vector<Client> clients(11);
    for (Client& client : clients)
        client.Start(service, kBlock);
    ASSERT_TRUE(WaitUntil([&] { return service.busy == 10; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(service.busy.load(), 10);
    EXPECT_EQ(service.GetWorkerCount(), 10u);
    service.release = true;
    for (Client& client : clients) {
        ASSERT_TRUE(client.Wait());
        EXPECT_EQ(client.result.load(), 7u);
    }
    EXPECT_TRUE(WaitUntil([&] { return service.GetWorkerCount() == 0; })) << "idle workers quit";
    EXPECT_EQ(service.mostBusy.load(), 10);
    EXPECT_EQ(service.Stop(), 1);
}

TEST(ServiceTest, DynamicPoolAddsAWorkerForAQueuedRequest)
{
    TestService service(Service::MultiBoundedDynamicPool, 2);
    ASSERT_EQ(service.Start(7), 1u);
    EXPECT_EQ(service.GetWorkerCount(), 0u);
    Client first;
    first.Start(service, kBlock);
    ASSERT_TRUE(WaitUntil([&] { return service.busy == 1; }));
    EXPECT_EQ(service.GetWorkerCount(), 1u);
    Client second;
    second.Start(service, kBlock);
    ASSERT_TRUE(WaitUntil([&] { return service.busy == 2; }));
    EXPECT_EQ(service.GetWorkerCount(), 2u);
    service.release = true;
    ASSERT_TRUE(first.Wait());
    ASSERT_TRUE(second.Wait());
    EXPECT_EQ(service.Request(2, kEcho, 1), 2u) << "served by an idle pooled worker";
    EXPECT_EQ(service.GetWorkerCount(), 2u);
    EXPECT_EQ(service.Stop(), 1);
}

TEST(ServiceTest, UnboundedNonPoolRunsOneWorkerPerRequest)
{
    TestService service(Service::MultiUnboundedNonPool, 0);
    ASSERT_EQ(service.Start(7), 1u);
    std::vector<Client> clients(5);
    for (Client& client : clients)
        client.Start(service, kBlock);
    ASSERT_TRUE(WaitUntil([&] { return service.busy == 5; }));
    EXPECT_EQ(service.GetWorkerCount(), 5u);
    service.release = true;
    for (Client& client : clients) {
        ASSERT_TRUE(client.Wait());
        EXPECT_EQ(client.result.load(), 7u);
    }
    EXPECT_TRUE(WaitUntil([&] { return service.GetWorkerCount() == 0; }));
    EXPECT_EQ(service.Stop(), 1);
}

TEST(ServiceTest, PausedServiceAcceptsOnlyStop)
{
    for (DWORD mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        TestService service(mode, 2);
        ASSERT_EQ(service.Start(7), 1u);
        EXPECT_NE(service.Pause(), 0);
        EXPECT_TRUE(service.IsPaused());
        EXPECT_EQ(service.Pause(), 0) << "already paused";
        EXPECT_EQ(service.Request(2, kEcho, 1), 0u);
        EXPECT_EQ(service.handled.load(), 0);
        EXPECT_EQ(service.Stop(), 1);
        EXPECT_FALSE(service.IsPaused());
    }
}

TEST(ServiceTest, RequestsDroppedByStopAreAnsweredWithFailure)
{
    TestService service(Service::MultiStaticPool, 1);
    ASSERT_EQ(service.Start(7), 1u);
    Client running, queued;
    running.Start(service, kBlock);
    ASSERT_TRUE(WaitUntil([&] { return service.busy == 1; }));
    queued.Start(service, kEcho, 5);
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(queued.done);
    EXPECT_EQ(service.Stop(), 1);
    ASSERT_TRUE(running.Wait());
    ASSERT_TRUE(queued.Wait());
    EXPECT_EQ(running.result.load(), 0u) << "its worker was stopped";
    EXPECT_EQ(queued.result.load(), 0u) << "dropped from the queue";
}

TEST(ServiceTest, PauseHoldsBusyWorkersAndStopStillEndsThem)
{
    TestService service(Service::MultiBoundedDynamicPool, 3);
    ASSERT_EQ(service.Start(7), 1u);
    EXPECT_EQ(service.Request(2, kEcho, 1), 2u);  // leaves one idle worker
    // That worker tells the front desk it is idle just after it answers; a
    // request arriving first would start a second worker, and one in transit
    // at the pause is neither idle nor busy. Give the notice time to land.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Client busy;
    busy.Start(service, kBlock);
    ASSERT_TRUE(WaitUntil([&] { return service.busy == 1; }));
    EXPECT_NE(service.Pause(), 0);
    EXPECT_EQ(service.GetWorkerCount(), 1u) << "the idle worker was dismissed";
    EXPECT_EQ(service.Stop(), 1);
    ASSERT_TRUE(busy.Wait());
    EXPECT_EQ(busy.result.load(), 0u);
}

TEST(ServiceTest, ExceptionInAHandlerIsReportedUnderTheThreadsName)
{
    const struct {
        DWORD mode;
        const wchar_t* text;
    } cases[] = {
        {0, L"ThreadLib::Thread Exception::TestService"},
        {1, L"ThreadLib::Thread Exception::TestService::Worker_MultiUnBoundedNonPool_ThreadFunc()"},
        {2, L"ThreadLib::Thread Exception::Service::Worker_MultiBoundedNonPool_ThreadFunc"},
        {3, L"ThreadLib::Thread Exception::Service::Worker_MultiPool_ThreadFunc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        std::mutex mutex;
        std::vector<std::wstring> texts;
        zvk::platform::SetEventLogHook([&](const zvk::platform::EventLogRecord& record) {
            std::lock_guard<std::mutex> hold(mutex);
            texts.insert(texts.end(), record.strings.begin(), record.strings.end());
        });
        {
            TestService service(c.mode, 2);
            ASSERT_EQ(service.Start(7), 1u);
            Client failing;
            failing.Start(service, kThrow);
            ASSERT_TRUE(WaitUntil([&] {
                std::lock_guard<std::mutex> hold(mutex);
                return !texts.empty();
            }));
            if (c.mode == Service::SingleThreaded) {
                // The front desk itself died: its client is let go unanswered,
                // and the service can be started again.
                ASSERT_TRUE(failing.Wait());
                EXPECT_EQ(failing.result.load(), 0u);
                EXPECT_EQ(service.Stop(), 0);
                EXPECT_EQ(service.IsStarted(), 0);
                ASSERT_EQ(service.Start(7), 1u);
                EXPECT_EQ(service.Request(2, kEcho, 1), 2u);
                EXPECT_EQ(service.Stop(), 1);
            } else {
                // The worker died; its client waits until the front desk
                // lets it go at the stop.
                EXPECT_EQ(service.Request(2, kEcho, 1), 2u) << "the service goes on";
                EXPECT_FALSE(failing.done);
                EXPECT_EQ(service.Stop(), 1);
                ASSERT_TRUE(failing.Wait());
                EXPECT_EQ(failing.result.load(), 0u);
            }
        }
        zvk::platform::SetEventLogHook({});
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], c.text);
    }
}

// A worker that an exception ended leaves the table, and the service goes
// on serving with a worker in its place, even with a maximum of one.
TEST(ServiceTest, AWorkerEndedByAnExceptionIsReplaced)
{
    for (DWORD mode : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(mode);
        std::atomic<int> reports{0};
        zvk::platform::SetEventLogHook([&](const zvk::platform::EventLogRecord&) { ++reports; });
        {
            TestService service(mode, 1);
            ASSERT_EQ(service.Start(7), 1u);
            Client failing;
            failing.Start(service, kThrow);
            ASSERT_TRUE(WaitUntil([&] { return reports.load() == 1; }));
            Client later;
            later.Start(service, kEcho, 1);
            EXPECT_TRUE(later.Wait()) << "no worker is left to serve it";
            EXPECT_EQ(later.result.load(), 2u);
            EXPECT_TRUE(WaitUntil([&] { return service.GetWorkerCount() == (mode >= 3 ? 1u : 0u); }))
                << service.GetWorkerCount();
            EXPECT_FALSE(failing.done) << "its client waits for the stop";
            EXPECT_EQ(service.Stop(), 1);
            ASSERT_TRUE(failing.Wait());
            ASSERT_TRUE(later.Wait());
        }
        zvk::platform::SetEventLogHook({});
    }
}

// A stop that cannot reach a running front desk (here: from a thread the
// thread library does not know) changes nothing: the workers go on and the
// queued requests are still served.
TEST(ServiceTest, StopThatCannotReachTheFrontDeskLeavesTheServiceRunning)
{
    TestService service(Service::MultiStaticPool, 1);
    ASSERT_EQ(service.Start(7), 1u);
    Client running, queued;
    running.Start(service, kBlock);
    ASSERT_TRUE(WaitUntil([&] { return service.busy == 1; }));
    queued.Start(service, kEcho, 5);
    std::this_thread::sleep_for(20ms);
    INT stopped = -1;
    std::thread stranger([&] { stopped = service.Stop(); });
    stranger.join();
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(service.IsStarted(), 1);
    EXPECT_EQ(service.GetWorkerCount(), 1u);
    // Nor does a thread that was terminated before it asked.
    std::atomic<bool> begun{false}, terminate{false}, asked{false};
    const DWORD doomed = StartThread([&] {
        begun = true;
        while (!terminate)
            std::this_thread::sleep_for(1ms);
        stopped = service.Stop();
        asked = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return begun.load(); }));
    ASSERT_EQ(ThreadLib::TerminateThread(doomed), 1);
    terminate = true;
    ASSERT_TRUE(WaitUntil([&] { return asked.load(); }));
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(service.IsStarted(), 1);
    EXPECT_EQ(service.GetWorkerCount(), 1u);
    service.release = true;
    ASSERT_TRUE(running.Wait());
    ASSERT_TRUE(queued.Wait());
    EXPECT_EQ(running.result.load(), 7u);
    EXPECT_EQ(queued.result.load(), 6u);
    EXPECT_EQ(service.Stop(), 1);
}

// Workers whose front desk ended (here: its start failed) leave the table
// as they end, so a service started again counts only its live workers.
TEST(ServiceTest, WorkersOfAFrontDeskThatEndedLeaveTheTable)
{
    class FirstStartFails : public TestService {
    public:
        FirstStartFails() : TestService(Service::MultiStaticPool, 2) {}
        BOOL OnStart() override { return starts++ > 0; }
        std::atomic<int> starts{0};
    };
    FirstStartFails service;
    EXPECT_EQ(service.Start(7), 0u);
    EXPECT_TRUE(WaitUntil([&] { return service.GetWorkerCount() == 0; }, 2000ms)) << service.GetWorkerCount();
    ASSERT_EQ(service.Start(7), 1u);
    EXPECT_EQ(service.GetWorkerCount(), 2u);
    EXPECT_EQ(service.Request(2, kEcho, 1), 2u);
    EXPECT_EQ(service.Stop(), 1);
}

// Workers stopped before their threads ever ran still let the service go
// at once.
TEST(ServiceTest, StopRightAfterStartDoesNotHoldUpTheDestructor)
{
    for (int round = 0; round < 5; ++round) {
        const auto begin = std::chrono::steady_clock::now();
        {
            TestService service(Service::MultiStaticPool, 20);
            ASSERT_EQ(service.Start(7), 1u);
            EXPECT_EQ(service.Stop(), 1);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - begin, 2s) << round;
    }
}

// A client terminated while its request waits in the queue has left the
// request (built on its stack) behind: no worker may be handed it.
TEST(ServiceTest, QueuedRequestOfATerminatedClientIsDropped)
{
    for (DWORD mode : {2u, 3u, 4u}) {
        SCOPED_TRACE(mode);
        TestService service(mode, 1);
        ASSERT_EQ(service.Start(7), 1u);
        Client running, doomed;
        running.Start(service, kBlock);
        ASSERT_TRUE(WaitUntil([&] { return service.busy == 1; }));
        doomed.Start(service, kEcho, 5);
        ASSERT_TRUE(WaitUntil([&] { return service.QueuedRequests() == 1; })) << "the request was never queued";
        ASSERT_EQ(ThreadLib::TerminateThread(doomed.id), 1);
        ASSERT_TRUE(doomed.Wait());
        ASSERT_TRUE(WaitForEnd(doomed.id));
        service.release = true;
        ASSERT_TRUE(running.Wait());
        EXPECT_EQ(running.result.load(), 7u);
        EXPECT_EQ(service.Request(2, kEcho, 1), 2u);
        EXPECT_EQ(service.handled.load(), 2) << "the dropped request was not handled";
        EXPECT_EQ(service.Stop(), 1);
    }
}

// Many clients against every pooled mode at once: every request answered
// with its own result, no deadlock, within seconds.
TEST(ServiceTest, StressManyClients)
{
    for (DWORD mode : {0u, 2u, 3u, 4u}) {
        SCOPED_TRACE(mode);
        TestService service(mode, 4);
        ASSERT_EQ(service.Start(31), 1u);
        constexpr int kClients = 12;
        constexpr int kRequestsEach = 100;
        std::atomic<int> wrong{0}, finished{0};
        std::vector<DWORD> ids;
        for (int c = 0; c < kClients; ++c) {
            ids.push_back(StartThread([&, c] {
                for (int i = 0; i < kRequestsEach; ++i) {
                    const ULONGLONG parameter = static_cast<ULONGLONG>(c) * 1000 + i;
                    if (service.Request(2, kEcho, parameter) != parameter + 1)
                        ++wrong;
                }
                ++finished;
            }));
        }
        const bool allFinished = WaitUntil([&] { return finished == kClients; }, 20000ms);
        EXPECT_TRUE(allFinished) << "deadlock: " << finished.load() << " clients finished";
        EXPECT_EQ(wrong.load(), 0);
        EXPECT_EQ(service.Stop(), 1);
        for (DWORD id : ids)
            EXPECT_TRUE(WaitForEnd(id));
        EXPECT_EQ(service.handled.load(), kClients * kRequestsEach);
    }
}

}  // namespace
