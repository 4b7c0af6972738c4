#include "platform/Interlocked.h"
#include "platform/LastError.h"
#include "platform/ThreadLocale.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

TEST(Interlocked, ReturnWhatWindowsReturns)
{
    LONG volatile value = 5;
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&value, 3), 9);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 0), 12);  // no match: unchanged
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 12), 12);
    EXPECT_EQ(value, 1);
    LONGLONG volatile big = 1LL << 40;
    EXPECT_EQ(InterlockedIncrement64(&big), (1LL << 40) + 1);
    EXPECT_EQ(InterlockedCompareExchange64(&big, 0, (1LL << 40) + 1), (1LL << 40) + 1);
    EXPECT_EQ(big, 0);
    int a = 0;
    int b = 0;
    PVOID volatile pointer = &a;
    EXPECT_EQ(InterlockedCompareExchangePointer(&pointer, &b, &a), &a);
    EXPECT_EQ(InterlockedExchangePointer(&pointer, nullptr), &b);
}

TEST(Interlocked, IncrementsFromManyThreadsAreNotLost)
{
    LONG volatile counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&counter] {
            for (int i = 0; i < 50000; ++i)
                InterlockedIncrement(&counter);
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 200000);
}

TEST(LastError, IsKeptPerThread)
{
    SetLastError(ERROR_ALREADY_EXISTS);
    DWORD other = 1;
    std::thread([&other] {
        other = GetLastError();
        SetLastError(ERROR_ACCESS_DENIED);
    }).join();
    EXPECT_EQ(other, 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
}

TEST(ThreadLocale, IsPerThreadAndLeavesTheCLocaleAlone)
{
    EXPECT_EQ(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 1033);
    EXPECT_EQ(MAKELCID(0x0407, SORT_DEFAULT), 0x0407u);
    EXPECT_EQ(GetThreadLocale(), 1033u);
    EXPECT_TRUE(SetThreadLocale(MAKELCID(0x0407, SORT_DEFAULT)));
    LCID other = 0;
    std::thread([&other] { other = GetThreadLocale(); }).join();
    EXPECT_EQ(other, 1033u);
    EXPECT_EQ(GetThreadLocale(), 0x0407u);
    EXPECT_FALSE(SetThreadLocale(0));
    EXPECT_EQ(GetThreadLocale(), 0x0407u);
    SetThreadLocale(1033);
}

TEST(Time, CountersAdvanceInTheirUnits)
{
    LARGE_INTEGER frequency{};
    LARGE_INTEGER before{};
    LARGE_INTEGER after{};
    EXPECT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 1000000000);
    const ULONGLONG ticksBefore = GetTickCount64();
    QueryPerformanceCounter(&before);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QueryPerformanceCounter(&after);
    const ULONGLONG ticksAfter = GetTickCount64();
    EXPECT_GE(after.QuadPart - before.QuadPart, 19000000);
    EXPECT_GE(ticksAfter - ticksBefore, 19u);
    EXPECT_LT(ticksAfter - ticksBefore, 2000u);
    EXPECT_EQ(static_cast<DWORD>(GetTickCount64()) - GetTickCount(), 0u);
}
