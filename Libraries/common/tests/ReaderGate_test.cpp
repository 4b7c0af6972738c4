#include "common/threads/ReaderGate.h"

#include "platform/Handle.h"
#include "platform/Thread.h"
#include "testing/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

using testing_support::IsThreadBlocked;

bool WaitFor(const std::atomic<int>& value, int expected)
{
    return testing_support::WaitUntil([&] { return value.load() == expected; });
}

class ReaderGateTest : public ::testing::Test {
protected:
    void SetUp() override { gate.Open(); }
    void TearDown() override { gate.Close(); }

    // A reader that enters, counts itself inside and leaves when told;
    // systemId, when given, receives its kernel thread id.
    std::thread Reader(std::atomic<int>& inside, std::atomic<bool>& leave, std::atomic<pid_t>* systemId = nullptr)
    {
        return std::thread([&, systemId] {
            if (systemId)
                *systemId = testing_support::CurrentSystemThreadId();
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

// A thread terminated while it waits at the gate finds its waits failing;
// it must not go in regardless, beside the writer that is inside.
struct TerminatedEntry {
    ReaderGate* gate = nullptr;
    bool writer = true;
    std::atomic<pid_t> systemId{0};
    std::atomic<int> entered{0};
    std::atomic<int> finished{0};
};

DWORD EnterAndLeave(void* argument)
{
    auto* entry = static_cast<TerminatedEntry*>(argument);
    entry->systemId = testing_support::CurrentSystemThreadId();
    const bool inside = entry->writer ? entry->gate->EnterWriter() : entry->gate->EnterReader();
    if (inside) {
        ++entry->entered;
        if (entry->writer)
            entry->gate->LeaveWriter();
        else
            entry->gate->LeaveReader();
    }
    ++entry->finished;
    return 0;
}

TEST_F(ReaderGateTest, AThreadTerminatedWhileWaitingDoesNotEnter)
{
    for (bool writer : {true, false}) {
        SCOPED_TRACE(writer ? "writer" : "reader");
        TerminatedEntry entry;
        entry.gate = &gate;
        entry.writer = writer;
        ASSERT_TRUE(gate.EnterWriter());
        HANDLE thread = CreateThread(nullptr, 0, &EnterAndLeave, &entry, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        ASSERT_TRUE(testing_support::WaitUntil([&] { return IsThreadBlocked(entry.systemId); }))
            << "the thread never waited at the gate";
        ASSERT_TRUE(TerminateThread(thread, 0));
        EXPECT_TRUE(WaitFor(entry.finished, 1));
        EXPECT_EQ(entry.entered.load(), 0) << "went in beside the writer";
        gate.LeaveWriter();
        CloseHandle(thread);

        // The gate is whole: a writer still keeps a reader out.
        ASSERT_TRUE(gate.EnterWriter());
        std::atomic<int> inside{0};
        std::atomic<bool> leave{false};
        std::atomic<pid_t> readerId{0};
        std::thread reader = Reader(inside, leave, &readerId);
        EXPECT_TRUE(testing_support::WaitUntil([&] { return IsThreadBlocked(readerId); }));
        EXPECT_EQ(inside.load(), 0);
        gate.LeaveWriter();
        EXPECT_TRUE(WaitFor(inside, 1));
        leave = true;
        reader.join();
    }
}

}  // namespace
