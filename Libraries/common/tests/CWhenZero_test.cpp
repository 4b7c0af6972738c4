#include "common/observers/CWhenZero.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

bool IsSignalled(HANDLE event)
{
    return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

template <class T>
class CountingWhenZero : public CWhenZero<T> {
public:
    void OnValueChanged(T newValue, T oldValue) override
    {
        ++changes;
        CWhenZero<T>::OnValueChanged(newValue, oldValue);
    }
    int changes = 0;
};

TEST(CWhenZero, EventsFollowTheValue)
{
    CountingWhenZero<LONG> counter;
    EXPECT_TRUE(IsSignalled(counter.GetZeroEvent()));  // a new counter is zero
    EXPECT_FALSE(IsSignalled(counter.GetNonZeroEvent()));

    EXPECT_EQ(counter.Set(1), 1);
    EXPECT_FALSE(IsSignalled(counter.GetZeroEvent()));
    EXPECT_TRUE(IsSignalled(counter.GetNonZeroEvent()));
    EXPECT_EQ(counter.Set(1), 1);
    EXPECT_EQ(counter.changes, 1);  // the same value again changes nothing

    EXPECT_EQ(counter.Set(0), 0);
    EXPECT_TRUE(IsSignalled(counter.GetZeroEvent()));
    EXPECT_FALSE(IsSignalled(counter.GetNonZeroEvent()));

    EXPECT_EQ(counter.Increment(), 0);
    EXPECT_FALSE(IsSignalled(counter.GetZeroEvent()));
    EXPECT_EQ(counter.Decrement(), 1);
    EXPECT_TRUE(IsSignalled(counter.GetZeroEvent()));
    EXPECT_EQ(counter.Decrement(), 0);
    EXPECT_EQ(counter.Get(), -1);
    EXPECT_TRUE(IsSignalled(counter.GetNonZeroEvent()));
}

TEST(CWhenZero, ByteValuesWrapAround)
{
    CWhenZero<BYTE> counter;
    EXPECT_EQ(counter.Decrement(), 0);
    EXPECT_EQ(counter.Get(), 255);
    EXPECT_TRUE(IsSignalled(counter.GetNonZeroEvent()));
    EXPECT_EQ(counter.Increment(), 255);
    EXPECT_EQ(counter.Get(), 0);
    EXPECT_TRUE(IsSignalled(counter.GetZeroEvent()));
}

TEST(CWhenZero, WaiterWakesWhenTheLastWorkerEnds)
{
    CWhenZero<LONG> running;
    constexpr int kWorkers = 6;
    for (int i = 0; i < kWorkers; ++i) {
        running.Increment();
    }
    std::vector<std::thread> workers;
    for (int i = 0; i < kWorkers; ++i) {
        workers.emplace_back([&running, i] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5 * i));
            running.Decrement();
        });
    }
    EXPECT_EQ(WaitForSingleObject(running.GetZeroEvent(), 5000), WAIT_OBJECT_0);
    EXPECT_EQ(running.Get(), 0);
    for (std::thread& worker : workers) {
        worker.join();
    }
}

}  // namespace
