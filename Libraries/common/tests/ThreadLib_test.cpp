#include "common/threads/ThreadLib.h"

#include "common/threads/ThreadLibState.h"
#include "platform/EventLog.h"
#include "platform/Thread.h"
#include "platform/ThreadLocale.h"

#include "ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace thread_test;

TEST(ThreadLibTest, CreatedThreadRunsNothingUntilResumed)
{
    std::atomic<bool> ran{false};
    std::atomic<LCID> locale{0};
    const DWORD id = StartThread(
        [&] {
            locale = GetThreadLocale();
            ran = true;
        },
        false);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(ThreadLib::SetThreadName(id, L"worker"), 1);
    EXPECT_NE(ThreadLib::SetThreadPriority(id, 1), 0);
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(ran);
    EXPECT_EQ(ThreadLib::IsThreadAlive(id), 1);

    EXPECT_EQ(ThreadLib::ResumeThread(id), 1);
    EXPECT_TRUE(WaitUntil([&] { return ran.load(); }));
    EXPECT_TRUE(WaitForEnd(id));
    EXPECT_EQ(ThreadLib::IsThreadAlive(id), 0) << "the id is gone once the procedure has returned";
    EXPECT_EQ(locale.load(), MAKELCID(1033, SORT_DEFAULT));
}

TEST(ThreadLibTest, ResumeStartsOnlyACreatedThread)
{
    std::atomic<bool> stop{false};
    const DWORD id = StartThread([&] {
        while (!stop)
            Sleep(1);
    });
    ASSERT_NE(id, 0u);
    EXPECT_EQ(ThreadLib::ResumeThread(id), 0) << "already running";
    EXPECT_EQ(ThreadLib::ResumeSuspended(id), 1);
    EXPECT_EQ(ThreadLib::IsThreadAlive(id), 1);
    stop = true;
    EXPECT_TRUE(WaitForEnd(id));
}

TEST(ThreadLibTest, SuspendHoldsAThreadAtItsNextWaitUntilResumed)
{
    std::atomic<int> ticks{0};
    std::atomic<bool> stop{false};
    const DWORD id = StartThread([&] {
        while (!stop) {
            ++ticks;
            Sleep(1);
        }
    });
    ASSERT_TRUE(WaitUntil([&] { return ticks > 0; }));
    EXPECT_EQ(ThreadLib::SuspendThread(id), 1);
    std::this_thread::sleep_for(20ms);
    const int held = ticks;
    std::this_thread::sleep_for(50ms);
    EXPECT_LE(ticks - held, 1);
    EXPECT_EQ(ThreadLib::ResumeSuspended(id), 1);
    EXPECT_TRUE(WaitUntil([&] { return ticks > held + 1; }));
    stop = true;
    EXPECT_TRUE(WaitForEnd(id));
}

TEST(ThreadLibTest, PriorityLevelsMapToWindowsPriorities)
{
    std::atomic<int> ask{0};
    std::atomic<int> seen{THREAD_PRIORITY_ERROR_RETURN};
    std::atomic<bool> stop{false};
    const DWORD id = StartThread([&] {
        while (!stop) {
            if (ask.exchange(0) != 0)
                seen = GetThreadPriority(GetCurrentThread());
            Sleep(1);
        }
    });
    auto priorityNow = [&] {
        seen = THREAD_PRIORITY_ERROR_RETURN;
        ask = 1;
        EXPECT_TRUE(WaitUntil([&] { return seen != THREAD_PRIORITY_ERROR_RETURN; }));
        return seen.load();
    };
    const struct {
        INT level;
        int priority;
    } cases[] = {
        {0, THREAD_PRIORITY_LOWEST}, {1, THREAD_PRIORITY_BELOW_NORMAL}, {2, THREAD_PRIORITY_NORMAL},
        {3, THREAD_PRIORITY_ABOVE_NORMAL}, {4, THREAD_PRIORITY_HIGHEST},
    };
    for (const auto& c : cases) {
        EXPECT_NE(ThreadLib::SetThreadPriority(id, c.level), 0) << c.level;
        EXPECT_EQ(priorityNow(), c.priority) << c.level;
    }
    ThreadLib::SetThreadPriority(id, 3);
    EXPECT_EQ(ThreadLib::SetThreadPriority(id, 5), 0);
    EXPECT_EQ(ThreadLib::SetThreadPriority(id, -1), 0);
    EXPECT_EQ(priorityNow(), THREAD_PRIORITY_ABOVE_NORMAL) << "an unknown level changes nothing";
    stop = true;
    EXPECT_TRUE(WaitForEnd(id));
}

TEST(ThreadLibTest, EveryOperationOnAnUnknownIdFails)
{
    const DWORD unknown = 0x7FFFFFF0;
    ThreadMessage message;
    EXPECT_EQ(ThreadLib::ResumeThread(unknown), 0);
    EXPECT_EQ(ThreadLib::ResumeSuspended(unknown), 0);
    EXPECT_EQ(ThreadLib::SuspendThread(unknown), 0);
    EXPECT_EQ(ThreadLib::SetThreadName(unknown, L"x"), 0);
    EXPECT_EQ(ThreadLib::SetThreadPriority(unknown, 2), 0);
    EXPECT_EQ(ThreadLib::IsThreadAlive(unknown), 0);
    EXPECT_EQ(ThreadLib::TerminateThread(unknown), 0);
    EXPECT_EQ(ThreadLib::Send(unknown, &message), 0u);
    EXPECT_EQ(ThreadLib::Reply(unknown, &message), 0);
    EXPECT_EQ(ThreadLib::CreateThread(nullptr, nullptr, 0), 0u);
}

// Collects what the thread library writes to the event log.
class EventLogCapture {
public:
    EventLogCapture()
    {
        zvk::platform::SetEventLogHook([this](const zvk::platform::EventLogRecord& record) {
            std::lock_guard<std::mutex> hold(m_mutex);
            m_records.push_back(record);
        });
    }
    ~EventLogCapture() { zvk::platform::SetEventLogHook({}); }

    std::vector<zvk::platform::EventLogRecord> Records()
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_records;
    }

private:
    std::mutex m_mutex;
    std::vector<zvk::platform::EventLogRecord> m_records;
};

DWORD Throwing(void*)
{
    throw std::runtime_error("failed");
}

TEST(ThreadLibTest, ExceptionEscapingACatchingThreadIsReportedOnceUnderItsName)
{
    const std::wstring longName(2000, L'n');
    const struct {
        const wchar_t* name;
        std::wstring text;
    } cases[] = {
        {L"Service::Worker", L"ThreadLib::Thread Exception::Service::Worker"},
        {nullptr, L"ThreadLib::Thread Exception::"},
        {longName.c_str(), (L"ThreadLib::Thread Exception::" + longName).substr(0, 1023)},
    };
    for (const auto& c : cases) {
        EventLogCapture capture;
        const DWORD id = ThreadLib::CreateThread(&Throwing, nullptr, 1);
        ASSERT_NE(id, 0u);
        if (c.name != nullptr)
            ThreadLib::SetThreadName(id, c.name);
        ThreadLib::ResumeThread(id);
        ASSERT_TRUE(WaitForEnd(id));
        const auto records = capture.Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].source, L"ThreadLib");
        EXPECT_EQ(records[0].type, EVENTLOG_ERROR_TYPE);
        EXPECT_EQ(records[0].category, 0);
        EXPECT_EQ(records[0].eventId, 0u);
        ASSERT_EQ(records[0].strings.size(), 1u);
        EXPECT_EQ(records[0].strings[0], c.text);
        EXPECT_TRUE(records[0].data.empty());
    }
}

DWORD SetFlag(void* flag)
{
    static_cast<std::atomic<bool>*>(flag)->store(true);
    return 0;
}

DWORD ShortSleep(void*)
{
    Sleep(5);
    return 0;
}

TEST(ThreadLibTest, TerminatedThreadIsGoneAtOnceAndEndsAtItsNextWait)
{
    std::atomic<bool> waitFailed{false};
    std::atomic<bool> running{false};
    const DWORD id = StartThread([&] {
        running = true;
        // A terminated thread finds every later wait failing.
        while (!waitFailed) {
            HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
            waitFailed = WaitForSingleObject(never, 10) == WAIT_FAILED;
            CloseHandle(never);
        }
        EXPECT_EQ(ThreadLib::SetThreadName(ThreadLib::GetCurrentThreadId(), L"late"), 0);
    });
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(WaitUntil([&] { return running.load(); }));
    EXPECT_EQ(ThreadLib::TerminateThread(id), 1);
    EXPECT_EQ(ThreadLib::IsThreadAlive(id), 0);
    EXPECT_TRUE(WaitUntil([&] { return waitFailed.load(); }));
    EXPECT_EQ(ThreadLib::TerminateThread(id), 0);

    std::atomic<bool> ran{false};
    const DWORD neverStarted = ThreadLib::CreateThread(&SetFlag, &ran, 0);
    EXPECT_EQ(ThreadLib::TerminateThread(neverStarted), 1);
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(ran);

    // Terminated right after it was let go: it may or may not have begun.
    for (int i = 0; i < 20; ++i) {
        const DWORD racing = ThreadLib::CreateThread(&ShortSleep, nullptr, 0);
        ThreadLib::ResumeThread(racing);
        EXPECT_EQ(ThreadLib::TerminateThread(racing), 1);
    }
}

TEST(ThreadLibTest, AttachingTwiceFailsAndDetachingLeavesTheTable)
{
    std::atomic<DWORD> id{0};
    std::thread outsider([&] {
        EXPECT_EQ(ThreadLib::AttachCurrentThread(), 1);
        EXPECT_EQ(ThreadLib::AttachCurrentThread(), 0);
        id = ThreadLib::GetCurrentThreadId();
        EXPECT_EQ(ThreadLib::IsThreadAlive(id), 1);
        EXPECT_EQ(ThreadLib::DetachCurrentThread(), 1);
        EXPECT_EQ(ThreadLib::DetachCurrentThread(), 0);
    });
    outsider.join();
    EXPECT_EQ(ThreadLib::IsThreadAlive(id), 0);
    EXPECT_EQ(ThreadLib::AttachCurrentThread(), 0) << "the test thread is the initial thread";
}

TEST(ThreadLibTest, IdsDifferingInTheirLowThreeBitsShareABucket)
{
    for (DWORD base : {8u, 0x1000u, 0xFFFFFFF8u}) {
        const DWORD bucket = ThreadLibInternal::BucketOf(base, 31);
        for (DWORD low = 1; low < 8; ++low)
            EXPECT_EQ(ThreadLibInternal::BucketOf(base | low, 31), bucket) << base << "+" << low;
    }
    // 32-bit multiplication that wraps: (1 x 0x9E3779B1) mod 31 and (2 x ...) mod 31.
    EXPECT_EQ(ThreadLibInternal::BucketOf(8, 31), 1u);
    EXPECT_EQ(ThreadLibInternal::BucketOf(16, 31), 29u);
}

}  // namespace

namespace {

// Shutdown frees the table, so it runs in a child process of its own.
void ShutdownWhileAThreadEnds()
{
    std::atomic<bool> finish{false};
    const DWORD early = thread_test::StartThread([] {});
    const DWORD late = thread_test::StartThread([&] {
        while (!finish)
            Sleep(1);
    });
    if (!thread_test::WaitForEnd(early) || late == 0)
        _exit(2);
    if (ThreadLib::Shutdown() != 1)
        _exit(3);
    // The late thread ends after the table is gone and leaves it alone;
    // operations find nothing instead of walking freed memory.
    finish = true;
    Sleep(50);
    if (ThreadLib::IsThreadAlive(late) != 0 || ThreadLib::CreateThread(&ShortSleep, nullptr, 0) != 0)
        _exit(4);
    _exit(0);
}

TEST(ThreadLibDeathTest, ShutdownLetsLaterThreadsEndWithoutTheTable)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ShutdownWhileAThreadEnds(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
