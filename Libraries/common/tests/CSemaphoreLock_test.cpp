#include "common/threads/CSemaphoreLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(CSemaphoreLockTest, DefaultLockStartsClosedUntilSomeoneUnlocks)
{
    CSemaphoreLock lock;
    EXPECT_EQ(lock.LockTimed(0), 0);

    std::atomic<bool> released{false};
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        released = true;
        lock.Unlock();
    });
    EXPECT_EQ(lock.LockTimed(5000), 1);
    EXPECT_TRUE(released);
    opener.join();
    lock.Close();
}

TEST(CSemaphoreLockTest, UnlockOfAnOpenBinaryLockFailsAndLeavesOneCount)
{
    CSemaphoreLock lock;
    EXPECT_EQ(lock.Unlock(), 1);
    EXPECT_EQ(lock.Unlock(), 0);
    EXPECT_EQ(lock.LockTimed(0), 1);
    EXPECT_EQ(lock.LockTimed(0), 0);
    lock.Close();
}

TEST(CSemaphoreLockTest, IsNotReentrantAndAnyThreadMayRelease)
{
    CSemaphoreLock lock;
    lock.Unlock();
    ASSERT_EQ(lock.Lock(), 1);
    EXPECT_EQ(lock.LockTimed(20), 0) << "a second lock by the same thread waits";
    std::thread other([&] { EXPECT_EQ(lock.Unlock(), 1); });
    other.join();
    EXPECT_EQ(lock.LockTimed(0), 1);
    lock.Close();
}

TEST(CSemaphoreLockTest, CountingLockHandsOutUpToItsCount)
{
    CSemaphoreLock lock;
    ASSERT_NE(lock.CreateCounting(2, 3), 0);
    EXPECT_EQ(lock.LockTimed(0), 1);
    EXPECT_EQ(lock.LockTimed(0), 1);
    EXPECT_EQ(lock.LockTimed(0), 0);
    EXPECT_EQ(lock.Unlock(), 1);
    EXPECT_EQ(lock.Unlock(), 1);
    EXPECT_EQ(lock.Unlock(), 1);
    EXPECT_EQ(lock.Unlock(), 0) << "beyond the maximum";
    lock.Close();
}

TEST(CSemaphoreLockTest, ClosedLockFailsEveryOperation)
{
    CSemaphoreLock lock;
    lock.Close();
    EXPECT_EQ(lock.Lock(), 0);
    EXPECT_EQ(lock.LockTimed(0), 0);
    EXPECT_EQ(lock.Unlock(), 0);
}

}  // namespace
