#include "app/options/CLockedRef.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

struct Counter {
    int value = 0;
};

TEST(CLockedRef, CountsReferencesAndNeverDeletesTheObject)
{
    Counter object;
    CLockedRef<Counter> first;
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(first.Release(), 0);

    first.Reset(&object);
    EXPECT_EQ(first.GetRefCount(), 1);
    {
        CLockedRef<Counter> second = first;
        CLockedRef<Counter> third;
        third = second;
        EXPECT_EQ(first.GetRefCount(), 3);
        EXPECT_EQ(third.Peek(), &object);
        EXPECT_EQ(second.Release(), 2);
        EXPECT_TRUE(second.IsEmpty());
    }
    EXPECT_EQ(first.GetRefCount(), 1);
    // The last reference frees the block only; the object stays usable.
    EXPECT_EQ(first.Release(), 0);
    object.value = 5;
    EXPECT_EQ(object.value, 5);

    // A null object leaves the holder empty; a new object gets a new block.
    first.Reset(nullptr);
    EXPECT_TRUE(first.IsEmpty());
    CLockedRef<Counter> other(&object);
    CLockedRef<Counter> shared = other;
    other.Reset(&object);
    EXPECT_EQ(other.GetRefCount(), 1);
    EXPECT_EQ(shared.GetRefCount(), 1);
}

TEST(CLockedRef, GuardLocksOnFirstAccessOnlyAndIsReentrant)
{
    Counter object;
    CLockedRef<Counter> holder(&object);
    CLockedRefGuard<Counter> guard = holder.GetGuard();
    EXPECT_FALSE(guard.IsLocked());
    EXPECT_EQ(guard.Get(), &object);
    EXPECT_TRUE(guard.IsLocked());
    {
        // The same thread may enter again through another guard.
        CLockedRefGuard<Counter> inner(holder);
        EXPECT_EQ(inner->value, 0);
    }
    guard.Unlock();
    EXPECT_FALSE(guard.IsLocked());
    guard.Unlock();  // leaving twice is harmless

    CLockedRef<Counter> empty;
    CLockedRefGuard<Counter> emptyGuard(empty);
    EXPECT_EQ(emptyGuard.Get(), nullptr);
    EXPECT_FALSE(emptyGuard.IsLocked());
}

TEST(CLockedRef, GuardExcludesOtherThreads)
{
    Counter object;
    CLockedRef<Counter> holder(&object);
    std::atomic<bool> otherEntered{false};
    CLockedRefGuard<Counter> guard(holder);
    guard.Get();
    std::thread other([&] {
        CLockedRefGuard<Counter> theirs(holder);
        theirs.Get();
        otherEntered = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(otherEntered.load());
    guard.Unlock();
    other.join();
    EXPECT_TRUE(otherEntered.load());
}

TEST(CLockedRef, HoldersCopiedAndReleasedOnManyThreadsKeepOneBlock)
{
    Counter object;
    CLockedRef<Counter> holder(&object);
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&holder] {
            for (int i = 0; i < kRounds; ++i) {
                CLockedRef<Counter> copy = holder;
                CLockedRefGuard<Counter> guard = copy.GetGuard();
                ++guard.Get()->value;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(object.value, kThreads * kRounds);
    EXPECT_EQ(holder.GetRefCount(), 1);

    // A holder handed to a thread outlives the one it was copied from.
    CLockedRef<Counter> handed = holder;
    holder.Release();
    std::thread late([handed] {
        CLockedRefGuard<Counter> guard(handed);
        guard.Get()->value = -1;
    });
    late.join();
    EXPECT_EQ(object.value, -1);
    EXPECT_EQ(handed.GetRefCount(), 1);
}

}  // namespace
