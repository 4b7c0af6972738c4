#include "platform/CriticalSection.h"

#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(CriticalSections, AreRecursiveAndExcludeOtherThreads)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EXPECT_TRUE(TryEnterCriticalSection(&section));
    EXPECT_EQ(section.OwningThread, GetCurrentThreadId());
    EXPECT_EQ(section.RecursionCount, 2);
    std::atomic<BOOL> other{TRUE};
    std::thread([&] {
        other = TryEnterCriticalSection(&section);
        LeaveCriticalSection(&section);  // not the owner: ignored
    }).join();
    EXPECT_FALSE(other.load());
    EXPECT_EQ(section.RecursionCount, 2);
    LeaveCriticalSection(&section);
    std::thread([&] { other = TryEnterCriticalSection(&section); }).join();
    EXPECT_FALSE(other.load());
    LeaveCriticalSection(&section);
    EXPECT_EQ(section.OwningThread, 0u);
    DeleteCriticalSection(&section);
}

TEST(CriticalSections, SerialiseIncrements)
{
    CRITICAL_SECTION section;
    InitializeCriticalSectionAndSpinCount(&section, 4000);
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                EnterCriticalSection(&section);
                ++counter;
                LeaveCriticalSection(&section);
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 80000);
    DeleteCriticalSection(&section);
}
