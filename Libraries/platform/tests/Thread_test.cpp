#include "platform/Thread.h"
#include "testing/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Shared {
    std::atomic<int> runs{0};
    std::atomic<DWORD> idSeen{0};
    HANDLE release = nullptr;
    HANDLE mutex = nullptr;
    std::atomic<DWORD> waitResult{0};
    std::atomic<bool> sleepReturned{false};
};

DWORD CountRun(LPVOID parameter)
{
    auto* shared = static_cast<Shared*>(parameter);
    shared->idSeen = GetCurrentThreadId();
    ++shared->runs;
    return 42;
}

DWORD WaitForRelease(LPVOID parameter)
{
    auto* shared = static_cast<Shared*>(parameter);
    ++shared->runs;
    shared->waitResult = WaitForSingleObject(shared->release, 10000);
    return 7;
}

DWORD TakeMutexAndSleep(LPVOID parameter)
{
    auto* shared = static_cast<Shared*>(parameter);
    WaitForSingleObject(shared->mutex, INFINITE);
    ++shared->runs;
    Sleep(10000);
    shared->sleepReturned = true;
    return 1;
}

void WaitUntil(const std::atomic<int>& value, int wanted)
{
    testing_support::WaitUntil([&] { return value.load() >= wanted; });
}

}  // namespace

TEST(Threads, ASuspendedThreadRunsNothingUntilResumed)
{
    Shared shared;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, CountRun, &shared, CREATE_SUSPENDED, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(GetThreadId(thread), id);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(shared.runs.load(), 0);
    EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // Priority can be set while it waits at the gate.
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_BELOW_NORMAL);

    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(shared.runs.load(), 1);
    EXPECT_EQ(shared.idSeen.load(), id);
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(ResumeThread(thread), 0u);  // nothing left to resume
    CloseHandle(thread);
}

TEST(Threads, SuspendCountsNestAndTheLastResumeStartsTheThread)
{
    Shared shared;
    HANDLE thread = CreateThread(nullptr, 256 * 1024, CountRun, &shared, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(SuspendThread(thread), 1u);
    EXPECT_EQ(ResumeThread(thread), 2u);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(shared.runs.load(), 0);
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(SuspendThread(thread), static_cast<DWORD>(-1));  // it has ended
    CloseHandle(thread);
}

TEST(Threads, IdsAreUniqueNonZeroAndStablePerThread)
{
    const DWORD mine = GetCurrentThreadId();
    EXPECT_NE(mine, 0u);
    EXPECT_EQ(GetCurrentThreadId(), mine);
    std::set<DWORD> ids{mine};
    std::vector<DWORD> seen(16);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = GetCurrentThreadId(); });
    for (auto& thread : threads)
        thread.join();
    // Ended threads' ids are not given again.
    for (int i = 0; i < 16; ++i) {
        DWORD id = 0;
        std::thread([&id] { id = GetCurrentThreadId(); }).join();
        seen.push_back(id);
    }
    for (DWORD id : seen) {
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(ids.insert(id).second) << id;
    }
}

TEST(Threads, TerminationSignalsTheHandleAndFailsTheThreadsWaits)
{
    Shared shared;
    shared.release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, WaitForRelease, &shared, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitUntil(shared.runs, 1);
    std::atomic<DWORD> observerResult{0};
    std::thread observer([&] { observerResult = WaitForSingleObject(thread, 5000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(TerminateThread(thread, 99));
    observer.join();
    EXPECT_EQ(observerResult.load(), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 99u);
    // The terminated thread's own wait returned at once with a failure, and
    // its procedure's later return value does not replace the exit code.
    const auto deadline = start + std::chrono::seconds(5);
    while (shared.waitResult.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(shared.waitResult.load(), WAIT_FAILED);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 99u);
    CloseHandle(thread);
    CloseHandle(shared.release);
}

TEST(Threads, TerminationAbandonsMutexesAndEndsSleeps)
{
    Shared shared;
    shared.mutex = CreateMutexW(nullptr, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, TakeMutexAndSleep, &shared, 0, nullptr);
    WaitUntil(shared.runs, 1);
    EXPECT_EQ(WaitForSingleObject(shared.mutex, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(TerminateThread(thread, 0));
    EXPECT_EQ(WaitForSingleObject(shared.mutex, 1000), WAIT_ABANDONED_0);
    ReleaseMutex(shared.mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!shared.sleepReturned.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(shared.sleepReturned.load());
    CloseHandle(thread);
    CloseHandle(shared.mutex);
}

TEST(Threads, ATerminatedSuspendedThreadNeverRuns)
{
    Shared shared;
    HANDLE thread = CreateThread(nullptr, 0, CountRun, &shared, CREATE_SUSPENDED, nullptr);
    EXPECT_TRUE(TerminateThread(thread, 5));
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    ResumeThread(thread);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(shared.runs.load(), 0);
    CloseHandle(thread);
}

TEST(Threads, ARunningThreadIsHeldAtItsNextPlatformCallWhileSuspended)
{
    struct Worker {
        HANDLE go = nullptr;
        std::atomic<int> passes{0};
        std::atomic<bool> stop{false};
    } worker;
    worker.go = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID parameter) -> DWORD {
            auto* w = static_cast<Worker*>(parameter);
            while (!w->stop.load()) {
                WaitForSingleObject(w->go, INFINITE);
                ++w->passes;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return 0;
        },
        &worker, 0, nullptr);
    WaitUntil(worker.passes, 3);
    EXPECT_EQ(SuspendThread(thread), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int held = worker.passes.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(worker.passes.load(), held);
    EXPECT_EQ(ResumeThread(thread), 1u);
    WaitUntil(worker.passes, held + 3);
    EXPECT_GE(worker.passes.load(), held + 3);
    worker.stop = true;
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    CloseHandle(thread);
    CloseHandle(worker.go);
}

TEST(Threads, PriorityLevelsAreRecordedAndOthersRefused)
{
    std::thread([] {
        // A thread of its own, so that lowering the priority harms no other test.
        HANDLE mine = GetCurrentThread();
        for (int level : {THREAD_PRIORITY_LOWEST, THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                          THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST}) {
            EXPECT_TRUE(SetThreadPriority(mine, level)) << level;
            EXPECT_EQ(GetThreadPriority(mine), level);
        }
        EXPECT_FALSE(SetThreadPriority(mine, 5));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_EQ(GetThreadPriority(mine), THREAD_PRIORITY_HIGHEST);
    }).join();
    EXPECT_EQ(GetThreadPriority(nullptr), THREAD_PRIORITY_ERROR_RETURN);
}

TEST(Threads, ACurrentThreadHandleDuplicatesToARealHandle)
{
    HANDLE real = nullptr;
    DWORD id = 0;
    std::atomic<bool> done{false};
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE finish = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread other([&] {
        DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &real, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
        id = GetCurrentThreadId();
        SetEvent(ready);
        WaitForSingleObject(finish, 5000);
        done = true;
    });
    ASSERT_EQ(WaitForSingleObject(ready, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(GetThreadId(real), id);
    EXPECT_EQ(WaitForSingleObject(real, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(finish);
    other.join();
    // A thread started by other means counts as ended once it is gone.
    EXPECT_EQ(WaitForSingleObject(real, 5000), WAIT_OBJECT_0);
    CloseHandle(real);
    CloseHandle(ready);
    CloseHandle(finish);
}

TEST(Threads, SleepWaitsAboutAsLongAsAsked)
{
    const auto start = std::chrono::steady_clock::now();
    Sleep(30);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(28));
    EXPECT_LT(elapsed, std::chrono::seconds(2));
    Sleep(0);
    EXPECT_TRUE(SwitchToThread());
}

namespace {
struct IdAtThreadEnd {
    std::atomic<DWORD>* seen = nullptr;
    ~IdAtThreadEnd()
    {
        if (seen)
            *seen = GetCurrentThreadId();
    }
};
thread_local IdAtThreadEnd t_idAtEnd;
}  // namespace

TEST(Threads, AThreadKeepsItsIdInItsOwnThreadLocalDestructors)
{
    std::atomic<DWORD> during{0};
    std::atomic<DWORD> atEnd{0};
    std::thread([&] {
        during = GetCurrentThreadId();
        t_idAtEnd.seen = &atEnd;
    }).join();
    EXPECT_NE(during.load(), 0u);
    EXPECT_EQ(atEnd.load(), during.load());
}

TEST(Threads, WaitsMixThreadHandlesWithOtherObjects)
{
    Shared first;
    Shared second;
    first.release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    second.release = first.release;
    HANDLE one = CreateThread(nullptr, 0, WaitForRelease, &first, 0, nullptr);
    HANDLE two = CreateThread(nullptr, 0, WaitForRelease, &second, 0, nullptr);
    HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE threads[] = {one, two};
    const HANDLE anyOf[] = {never, two};
    EXPECT_EQ(WaitForMultipleObjects(2, threads, TRUE, 30), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(first.release);
    EXPECT_EQ(WaitForMultipleObjects(2, threads, TRUE, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(2, anyOf, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForSingleObject(one, 0), WAIT_OBJECT_0);  // an ended thread stays signalled
    DWORD code = 0;
    GetExitCodeThread(two, &code);
    EXPECT_EQ(code, 7u);
    for (HANDLE handle : {one, two, never, first.release})
        CloseHandle(handle);
}
