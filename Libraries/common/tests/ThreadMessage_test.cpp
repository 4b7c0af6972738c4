#include "common/threads/ThreadMessage.h"

#include "common/threads/ThreadLib.h"
#include "platform/Thread.h"

#include "ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

using namespace thread_test;

struct SendResult {
    std::atomic<pid_t> systemId{0};
    std::atomic<DWORD> replier{0};
    std::atomic<DWORD> code{0};
    std::atomic<void*> payload{nullptr};
    std::atomic<bool> done{false};
};

// Starts a thread that sends one message to destination and records the answer.
DWORD StartSender(DWORD destination, DWORD code, void* payload, SendResult& result)
{
    return StartThread([=, &result] {
        result.systemId = CurrentSystemThreadId();
        ThreadMessage message;
        message.code = code;
        message.payload = payload;
        result.replier = ThreadLib::Send(destination, &message);
        result.code = message.code;
        result.payload = message.payload;
        result.done = true;
    });
}

// A sender blocks only once its message is in the receiver's queue.
bool WaitUntilWaiting(const SendResult& result)
{
    return WaitUntil([&] { return IsThreadBlocked(result.systemId); });
}

TEST(ThreadMessageTest, QueuedSendersAreReceivedInOrderAndAnsweredInAnyOrder)
{
    const DWORD me = ThreadLib::GetCurrentThreadId();
    int first = 1, second = 2;
    SendResult results[2];
    const DWORD senderA = StartSender(me, 10, &first, results[0]);
    ASSERT_TRUE(WaitUntilWaiting(results[0]));
    const DWORD senderB = StartSender(me, 20, &second, results[1]);
    ASSERT_TRUE(WaitUntilWaiting(results[1]));

    ThreadMessage received;
    EXPECT_EQ(ThreadLib::Receive(&received), senderA);
    EXPECT_EQ(received.peerId, senderA);
    EXPECT_EQ(received.code, 10u);
    EXPECT_EQ(received.payload, &first);
    EXPECT_EQ(ThreadLib::Receive(&received), senderB);
    EXPECT_EQ(received.code, 20u);
    EXPECT_EQ(received.payload, &second);

    ThreadMessage answer;
    answer.code = 200;
    answer.payload = &second;
    EXPECT_EQ(ThreadLib::Reply(senderB, &answer), 1);
    EXPECT_EQ(ThreadLib::Reply(senderB, &answer), 0) << "answered already";
    ASSERT_TRUE(WaitUntil([&] { return results[1].done.load(); }));
    EXPECT_FALSE(results[0].done);
    answer.code = 100;
    answer.payload = &first;
    EXPECT_EQ(ThreadLib::Reply(senderA, &answer), 1);
    ASSERT_TRUE(WaitUntil([&] { return results[0].done.load(); }));

    EXPECT_EQ(results[0].replier, me);
    EXPECT_EQ(results[0].code, 100u);
    EXPECT_EQ(results[0].payload, &first);
    EXPECT_EQ(results[1].replier, me);
    EXPECT_EQ(results[1].code, 200u);
    EXPECT_EQ(results[1].payload, &second);
    EXPECT_TRUE(WaitForEnd(senderA));
    EXPECT_TRUE(WaitForEnd(senderB));
}

TEST(ThreadMessageTest, WaitingReceiverGetsADirectDeliveryAndAnotherThreadMayAnswer)
{
    const DWORD me = ThreadLib::GetCurrentThreadId();
    std::atomic<DWORD> receivedFrom{0};
    std::atomic<DWORD> receivedCode{0};
    std::atomic<bool> answered{false};
    std::atomic<pid_t> receiverId{0};
    const DWORD receiver = StartThread([&] {
        receiverId = CurrentSystemThreadId();
        ThreadMessage message;
        receivedFrom = ThreadLib::Receive(&message);
        receivedCode = message.code;
        // Stays until answered: a receiver that ends lets its senders go.
        WaitUntil([&] { return answered.load(); });
    });
    ASSERT_TRUE(WaitUntil([&] { return IsThreadBlocked(receiverId); })) << "the receiver never waited";

    const DWORD helper = StartThread([&] {
        // Answers the main thread on the receiver's behalf once it has it.
        ASSERT_TRUE(WaitUntil([&] { return receivedFrom.load() != 0; }));
        ThreadMessage answer;
        answer.code = 77;
        answered = ThreadLib::ReplyFor(me, receiver, &answer) == 1;
    });
    ThreadMessage message;
    message.code = 5;
    const DWORD replier = ThreadLib::Send(receiver, &message);
    EXPECT_EQ(replier, helper);
    EXPECT_EQ(message.peerId, helper);
    EXPECT_EQ(message.code, 77u);
    EXPECT_EQ(receivedFrom, me);
    EXPECT_EQ(receivedCode, 5u);
    EXPECT_TRUE(WaitForEnd(helper));
    EXPECT_TRUE(answered);
    EXPECT_TRUE(WaitForEnd(receiver));
}

TEST(ThreadMessageTest, SendAndReplyRefuseWhatCannotBeDelivered)
{
    const DWORD me = ThreadLib::GetCurrentThreadId();
    ThreadMessage message;
    EXPECT_EQ(ThreadLib::Send(me, nullptr), 0u);
    EXPECT_EQ(ThreadLib::Send(me, &message), 0u) << "a thread cannot wait on itself";
    EXPECT_EQ(ThreadLib::Receive(nullptr), 0u);

    std::atomic<bool> stop{false};
    const DWORD idle = StartThread([&] {
        while (!stop)
            Sleep(1);
    });
    EXPECT_EQ(ThreadLib::Reply(idle, &message), 0) << "it never sent to us";
    EXPECT_EQ(ThreadLib::ReplyFor(idle, me, &message), 0);
    stop = true;
    EXPECT_TRUE(WaitForEnd(idle));

    std::thread outsider([&] {
        ThreadMessage mine;
        EXPECT_EQ(ThreadLib::Send(me, &mine), 0u) << "not registered";
        EXPECT_EQ(ThreadLib::Receive(&mine), 0u);
    });
    outsider.join();
}

TEST(ThreadMessageTest, SenderIsReleasedWithItsOwnIdWhenTheReceiverEnds)
{
    // Terminated while the sender waits in its queue.
    std::atomic<bool> stop{false};
    const DWORD busy = StartThread([&] {
        while (!stop)
            Sleep(1);
    });
    SendResult queued;
    const DWORD senderQueued = StartSender(busy, 3, nullptr, queued);
    ASSERT_TRUE(WaitUntilWaiting(queued));
    EXPECT_EQ(ThreadLib::TerminateThread(busy), 1);
    ASSERT_TRUE(WaitUntil([&] { return queued.done.load(); }));
    EXPECT_EQ(queued.replier, senderQueued);
    EXPECT_EQ(queued.code, 3u) << "the message is left as it was sent";
    stop = true;

    // Received but never answered before the receiver returns.
    const DWORD forgetful = StartThread([] {
        ThreadMessage message;
        ThreadLib::Receive(&message);
    });
    SendResult received;
    const DWORD senderReceived = StartSender(forgetful, 4, nullptr, received);
    ASSERT_TRUE(WaitUntil([&] { return received.done.load(); }));
    EXPECT_EQ(received.replier, senderReceived);
    EXPECT_TRUE(WaitForEnd(forgetful));
    EXPECT_TRUE(WaitForEnd(senderQueued));
    EXPECT_TRUE(WaitForEnd(senderReceived));
}

TEST(ThreadMessageTest, TerminatedSenderLeavesTheReceiversQueue)
{
    const DWORD me = ThreadLib::GetCurrentThreadId();
    SendResult doomed, next;
    const DWORD doomedSender = StartSender(me, 1, nullptr, doomed);
    ASSERT_TRUE(WaitUntilWaiting(doomed));
    const DWORD nextSender = StartSender(me, 2, nullptr, next);
    ASSERT_TRUE(WaitUntilWaiting(next));
    EXPECT_EQ(ThreadLib::TerminateThread(doomedSender), 1);

    ThreadMessage message;
    EXPECT_EQ(ThreadLib::Receive(&message), nextSender);
    EXPECT_EQ(message.code, 2u);
    message.code = 0;
    EXPECT_EQ(ThreadLib::Reply(nextSender, &message), 1);
    EXPECT_TRUE(WaitUntil([&] { return next.done.load(); }));
    EXPECT_TRUE(WaitUntil([&] { return doomed.done.load(); }));
    EXPECT_EQ(doomed.replier, 0u) << "a terminated sender gets no answer";
}

// A sender answered by a receiver that then ended keeps no link to the
// receiver's freed record: terminating it before it has taken its answer
// touches nothing of the receiver.
TEST(ThreadMessageTest, AnsweredSenderTerminatedAfterItsReceiverEndedIsSafe)
{
    std::atomic<bool> received{false}, answer{false};
    const DWORD receiver = StartThread([&] {
        ThreadMessage message;
        const DWORD sender = ThreadLib::Receive(&message);
        received = true;
        while (!answer)
            Sleep(1);
        ThreadLib::Reply(sender, &message);
    });
    SendResult result;
    const DWORD sender = StartSender(receiver, 5, nullptr, result);
    ASSERT_TRUE(WaitUntil([&] { return received.load(); }));
    // Held at its wait: it is answered but cannot take the answer yet.
    ASSERT_EQ(ThreadLib::SuspendThread(sender), 1);
    answer = true;
    ASSERT_TRUE(WaitForEnd(receiver));
    std::this_thread::sleep_for(20ms);  // the receiver's record is freed
    EXPECT_EQ(ThreadLib::TerminateThread(sender), 1);
    EXPECT_TRUE(WaitUntil([&] { return result.done.load(); }));
    EXPECT_EQ(result.replier, 0u) << "a terminated sender gets no answer";
}

// Many senders against one echoing receiver: no message lost or crossed,
// no deadlock, within a few seconds.
TEST(ThreadMessageTest, StressManySendersOneReceiver)
{
    constexpr int kSenders = 16;
    constexpr int kMessagesEach = 300;
    constexpr DWORD kStop = 0xFFFFFFFF;
    std::atomic<int> served{0};
    const DWORD receiver = StartThread([&] {
        ThreadMessage message;
        for (;;) {
            const DWORD sender = ThreadLib::Receive(&message);
            if (sender == 0)
                continue;
            const DWORD code = message.code;
            message.code = code == kStop ? kStop : code + 1;
            ThreadLib::Reply(sender, &message);
            if (code == kStop)
                return;
            ++served;
        }
    });
    std::atomic<int> wrong{0};
    std::atomic<int> finished{0};
    std::vector<DWORD> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.push_back(StartThread([&, s] {
            for (int i = 0; i < kMessagesEach; ++i) {
                ThreadMessage message;
                message.code = static_cast<DWORD>(s * 100000 + i * 2);
                const DWORD replier = ThreadLib::Send(receiver, &message);
                if (replier != receiver || message.code != static_cast<DWORD>(s * 100000 + i * 2 + 1))
                    ++wrong;
            }
            ++finished;
        }));
    }
    if (!WaitUntil([&] { return finished == kSenders; }, 20000ms)) {
        ThreadLib::TerminateThread(receiver);
        FAIL() << "deadlock: " << finished.load() << " senders finished";
    }
    ThreadMessage stop;
    stop.code = kStop;
    EXPECT_EQ(ThreadLib::Send(receiver, &stop), receiver);
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(served.load(), kSenders * kMessagesEach);
    EXPECT_TRUE(WaitForEnd(receiver));
    for (DWORD id : senders)
        EXPECT_TRUE(WaitForEnd(id));
}

}  // namespace
