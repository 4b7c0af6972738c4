#include "common/threads/ReaderGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

bool WaitFor(const std::atomic<int>& value, int expected, std::chrono::milliseconds limit = 5000ms)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (value.load() != expected) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class ReaderGateTest : public ::testing::Test {
protected:
    void SetUp() override { gate.Open(); }
    void TearDown() override { gate.Close(); }

    // A reader that enters, counts itself inside and leaves when told.
    std::thread Reader(std::atomic<int>& inside, std::atomic<bool>& leave)
    {
        return std::thread([&] {
            gate.EnterReader();
            ++inside;
            while (!leave.load())
                std::this_thread::sleep_for(1ms);
            --inside;
            gate.LeaveReader();
        });
    }

    ReaderGate gate;
};

TEST_F(ReaderGateTest, WriterWaitsUntilTheLastReaderHasLeft)
{
    std::atomic<int> inside{0};
    std::atomic<bool> leaveFirst{false}, leaveSecond{false};
    std::thread first = Reader(inside, leaveFirst);
    std::thread second = Reader(inside, leaveSecond);
    ASSERT_TRUE(WaitFor(inside, 2)) << "readers share the gate";

    std::atomic<int> writerIn{0};
    std::thread writer([&] {
        gate.EnterWriter();
        writerIn = 1;
        gate.LeaveWriter();
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(writerIn.load(), 0);
    leaveFirst = true;
    ASSERT_TRUE(WaitFor(inside, 1));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(writerIn.load(), 0) << "one reader is still inside";
    leaveSecond = true;
    EXPECT_TRUE(WaitFor(writerIn, 1));
    first.join();
    second.join();
    writer.join();
}

TEST_F(ReaderGateTest, NoReaderEntersWhileAWriterIsInside)
{
    gate.EnterWriter();
    std::atomic<int> inside{0};
    std::atomic<bool> leave{false};
    std::thread first = Reader(inside, leave);
    std::this_thread::sleep_for(50ms);
    std::thread second = Reader(inside, leave);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(inside.load(), 0) << "a reader walked in past the writer";
    gate.LeaveWriter();
    EXPECT_TRUE(WaitFor(inside, 2));
    leave = true;
    first.join();
    second.join();

    // Once all readers are out, a writer gets in again at once.
    gate.EnterWriter();
    gate.LeaveWriter();
}

}  // namespace
