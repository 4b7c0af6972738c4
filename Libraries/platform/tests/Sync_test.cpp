#include "platform/Sync.h"
#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Closes the handles a test made, whatever the outcome.
class Handles {
public:
    ~Handles()
    {
        for (HANDLE handle : m_handles)
            CloseHandle(handle);
    }
    HANDLE Keep(HANDLE handle)
    {
        if (handle)
            m_handles.push_back(handle);
        return handle;
    }

private:
    std::vector<HANDLE> m_handles;
};

long long MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(Events, AutoResetReleasesOneWaitAndResets)
{
    Handles handles;
    HANDLE event = handles.Keep(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(SetEvent(event));
    EXPECT_TRUE(SetEvent(event));  // setting twice still releases one wait
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST(Events, ManualResetStaysSignalledUntilReset)
{
    Handles handles;
    HANDLE event = handles.Keep(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(event);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    ResetEvent(event);
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST(Events, SetFromAnotherThreadWakesAWaiterBeforeItsTimeOut)
{
    Handles handles;
    HANDLE event = handles.Keep(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const auto start = std::chrono::steady_clock::now();
    std::thread setter([event] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        SetEvent(event);
    });
    EXPECT_EQ(WaitForSingleObject(event, 5000), WAIT_OBJECT_0);
    setter.join();
    EXPECT_LT(MillisecondsSince(start), 4000);
}

TEST(Waits, TimeOutIsHonoured)
{
    Handles handles;
    HANDLE event = handles.Keep(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(event, 50), static_cast<DWORD>(WAIT_TIMEOUT));
    const auto elapsed = MillisecondsSince(start);
    EXPECT_GE(elapsed, 45);
    EXPECT_LT(elapsed, 2000);
}

TEST(Waits, BadHandlesFailWithInvalidHandle)
{
    Handles handles;
    HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(event));
    const HANDLE bad[] = {nullptr, event, reinterpret_cast<HANDLE>(0x12345), INVALID_HANDLE_VALUE};
    for (HANDLE handle : bad) {
        SetLastError(0);
        EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    EXPECT_FALSE(CloseHandle(event));
    EXPECT_FALSE(SetEvent(event));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    HANDLE semaphore = handles.Keep(CreateSemaphoreW(nullptr, 0, 1, nullptr));
    EXPECT_FALSE(SetEvent(semaphore));  // the wrong kind of object
    EXPECT_EQ(WaitForMultipleObjects(0, &semaphore, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Semaphores, CountsUpToTheMaximumAndRefusesMore)
{
    Handles handles;
    HANDLE semaphore = handles.Keep(CreateSemaphoreW(nullptr, 1, 3, nullptr));
    ASSERT_NE(semaphore, nullptr);
    LONG previous = -1;
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 2, &previous));
    EXPECT_EQ(previous, 1);
    SetLastError(0);
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, &previous));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TOO_MANY_POSTS));
    EXPECT_EQ(previous, 1);  // unchanged by the failed call
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 0, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Semaphores, InvalidCountsAreRefused)
{
    struct Case {
        LONG initial;
        LONG maximum;
    };
    for (Case c : {Case{0, 0}, Case{-1, 1}, Case{2, 1}, Case{0, -5}}) {
        SetLastError(0);
        EXPECT_EQ(CreateSemaphoreW(nullptr, c.initial, c.maximum, nullptr), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

TEST(Mutexes, AreRecursiveAndOwnedByOneThread)
{
    Handles handles;
    HANDLE mutex = handles.Keep(CreateMutexW(nullptr, TRUE, nullptr));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);  // held twice now
    std::atomic<DWORD> otherResult{0};
    std::thread([&] { otherResult = WaitForSingleObject(mutex, 0); }).join();
    EXPECT_EQ(otherResult.load(), static_cast<DWORD>(WAIT_TIMEOUT));
    std::atomic<BOOL> otherRelease{TRUE};
    std::thread([&] {
        otherRelease = ReleaseMutex(mutex);
        otherResult = GetLastError();
    }).join();
    EXPECT_FALSE(otherRelease.load());
    EXPECT_EQ(otherResult.load(), static_cast<DWORD>(ERROR_NOT_OWNER));
    EXPECT_TRUE(ReleaseMutex(mutex));
    std::thread([&] { otherResult = WaitForSingleObject(mutex, 0); }).join();
    EXPECT_EQ(otherResult.load(), static_cast<DWORD>(WAIT_TIMEOUT));  // still held once
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex));
}

TEST(Mutexes, AreAbandonedWhenTheOwnerThreadEnds)
{
    Handles handles;
    HANDLE mutex = handles.Keep(CreateMutexW(nullptr, FALSE, nullptr));
    std::thread([mutex] { EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0); }).join();
    HANDLE other = handles.Keep(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE both[] = {other, mutex};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 1000), WAIT_ABANDONED_0 + 1);
    // The next owner holds it normally.
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    ReleaseMutex(mutex);
}

TEST(Waits, AnyReturnsTheLowestSignalledIndex)
{
    Handles handles;
    HANDLE manual = handles.Keep(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    HANDLE automatic = handles.Keep(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    HANDLE semaphore = handles.Keep(CreateSemaphoreW(nullptr, 1, 1, nullptr));
    const HANDLE objects[] = {manual, automatic, semaphore};
    EXPECT_EQ(WaitForMultipleObjects(3, objects, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(3, objects, FALSE, 0), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(WaitForMultipleObjects(3, objects, FALSE, 20), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(manual);
    EXPECT_EQ(WaitForMultipleObjects(3, objects, FALSE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(3, objects, FALSE, 0), WAIT_OBJECT_0);  // manual stays set
}

TEST(Waits, AllTakesEverythingOrNothing)
{
    Handles handles;
    HANDLE automatic = handles.Keep(CreateEventW(nullptr, FALSE, TRUE, nullptr));
    HANDLE semaphore = handles.Keep(CreateSemaphoreW(nullptr, 1, 2, nullptr));
    HANDLE mutex = handles.Keep(CreateMutexW(nullptr, FALSE, nullptr));
    HANDLE missing = handles.Keep(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE four[] = {automatic, semaphore, mutex, missing};
    EXPECT_EQ(WaitForMultipleObjects(4, four, TRUE, 30), static_cast<DWORD>(WAIT_TIMEOUT));
    // Nothing was taken by the failed wait: each object is still available alone.
    std::atomic<DWORD> results[3] = {};
    std::thread([&] {
        results[0] = WaitForSingleObject(automatic, 0);
        results[1] = WaitForSingleObject(semaphore, 0);
        results[2] = WaitForSingleObject(mutex, 0);
    }).join();
    for (auto& result : results)
        EXPECT_EQ(result.load(), WAIT_OBJECT_0);
    // The thread that took the mutex has ended: the mutex is abandoned now.
    SetEvent(automatic);
    ReleaseSemaphore(semaphore, 1, nullptr);
    SetEvent(missing);
    EXPECT_EQ(WaitForMultipleObjects(4, four, TRUE, 1000), WAIT_ABANDONED_0 + 2);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(ReleaseMutex(mutex));
    // One handle twice in a wait for all is refused.
    const HANDLE twice[] = {missing, missing};
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Waits, AllCompletesWhenTheLastObjectArrives)
{
    Handles handles;
    HANDLE first = handles.Keep(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    HANDLE second = handles.Keep(CreateSemaphoreW(nullptr, 0, 1, nullptr));
    std::thread signaller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SetEvent(first);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ReleaseSemaphore(second, 1, nullptr);
    });
    const HANDLE both[] = {first, second};
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 5000), WAIT_OBJECT_0);
    signaller.join();
    EXPECT_EQ(WaitForSingleObject(first, 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST(Waits, ManyWaitersOnAnAutoResetEventAreReleasedOneBySetting)
{
    Handles handles;
    HANDLE event = handles.Keep(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i)
        waiters.emplace_back([&] {
            if (WaitForSingleObject(event, 3000) == WAIT_OBJECT_0)
                ++woken;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    for (int i = 0; i < 4; ++i) {
        SetEvent(event);
        const auto start = std::chrono::steady_clock::now();
        while (woken.load() < i + 1 && MillisecondsSince(start) < 3000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(woken.load(), i + 1);
    }
    for (auto& waiter : waiters)
        waiter.join();
}

TEST(Handles, DuplicateKeepsTheObjectAliveAfterTheFirstCloses)
{
    HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    HANDLE copy = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), event, GetCurrentProcess(), &copy, 0, FALSE,
                                DUPLICATE_SAME_ACCESS | DUPLICATE_CLOSE_SOURCE));
    EXPECT_NE(copy, event);
    EXPECT_FALSE(CloseHandle(event));  // closed by the duplication
    EXPECT_EQ(WaitForSingleObject(copy, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(copy));
}
