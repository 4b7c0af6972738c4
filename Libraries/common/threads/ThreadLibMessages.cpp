// Blocking send, receive and reply between registered threads.
#include "common/threads/ThreadLib.h"
#include "common/threads/ThreadLibState.h"

using namespace ThreadLibInternal;

namespace {

void CopyMessage(const ThreadMessage& from, ThreadMessage* to)
{
    to->peerId = from.peerId;
    to->code = from.code;
    to->payload = from.payload;
}

// After a wait on the wake lock failed (the caller was terminated, or the
// library is closed), the caller must not stay in anyone's queue.
void LeaveQueues(ThreadRecord* self)
{
    if (self->partner != nullptr) {
        self->partner->senders.Remove(self);
        self->partner->replies.Remove(self);
        self->partner = nullptr;
    }
    self->state = ThreadRunning;
}

}  // namespace

namespace ThreadLib {

DWORD Send(DWORD destinationId, ThreadMessage* message)
{
    if (message == nullptr)
        return 0;
    const DWORD selfId = ::ThreadLib::GetCurrentThreadId();
    message->peerId = selfId;
    if (!LockLibrary())
        return 0;
    ThreadRecord* self = FindThread(selfId);
    ThreadRecord* destination = FindThread(destinationId);
    // Sending to oneself could never be received.
    if (self == nullptr || destination == nullptr || destination == self || destination->state == ThreadEnded) {
        UnlockLibrary();
        return 0;
    }
    if (destination->state == ThreadWaitingToReceive) {
        if (destination->message == nullptr || !destination->replies.AddTail(self)) {
            UnlockLibrary();
            return 0;
        }
        CopyMessage(*message, destination->message);
        // One direct delivery per blocking receive: a second sender that
        // comes before the receiver has woken queues up instead.
        destination->state = ThreadRunning;
        destination->wakeLock.Unlock();
        self->state = ThreadWaitingForReply;
    } else {
        if (!destination->senders.AddTail(self)) {
            UnlockLibrary();
            return 0;
        }
        self->state = ThreadQueuedToSend;
    }
    self->message = message;
    self->partner = destination;
    UnlockLibrary();

    const bool woken = self->wakeLock.Lock() == 1;
    if (!LockLibrary())
        return 0;
    if (!woken)
        LeaveQueues(self);
    self->state = ThreadRunning;
    self->partner = nullptr;
    const DWORD replierId = woken ? message->peerId : 0;
    UnlockLibrary();
    return replierId;
}

DWORD Receive(ThreadMessage* message)
{
    if (message == nullptr)
        return 0;
    message->peerId = 0;
    message->code = 0;
    message->payload = nullptr;
    if (!LockLibrary())
        return 0;
    ThreadRecord* self = FindThread(::ThreadLib::GetCurrentThreadId());
    if (self == nullptr) {
        UnlockLibrary();
        return 0;
    }
    self->message = message;
    if (!self->senders.IsEmpty()) {
        auto* sender = static_cast<ThreadRecord*>(self->senders.RemoveHead());
        DWORD senderId = 0;
        if (sender->state == ThreadQueuedToSend && sender->partner == self && sender->message != nullptr) {
            if (self->replies.AddTail(sender)) {
                CopyMessage(*sender->message, message);
                sender->state = ThreadWaitingForReply;
                senderId = sender->id;
            } else {
                // It could never be answered: let it go unanswered now.
                sender->partner = nullptr;
                sender->wakeLock.Unlock();
            }
        }
        UnlockLibrary();
        return senderId;
    }
    self->state = ThreadWaitingToReceive;
    UnlockLibrary();

    const bool woken = self->wakeLock.Lock() == 1;
    if (!LockLibrary())
        return 0;
    self->state = ThreadRunning;
    const DWORD senderId = woken ? message->peerId : 0;
    UnlockLibrary();
    return senderId;
}

INT ReplyFor(DWORD senderId, DWORD receiverId, ThreadMessage* message)
{
    if (message == nullptr)
        return 0;
    message->peerId = ::ThreadLib::GetCurrentThreadId();
    if (!LockLibrary())
        return 0;
    ThreadRecord* sender = FindThread(senderId);
    ThreadRecord* receiver = FindThread(receiverId);
    INT replied = 0;
    if (sender != nullptr && receiver != nullptr && sender->partner == receiver &&
        sender->state == ThreadWaitingForReply && sender->message != nullptr && receiver->replies.Remove(sender)) {
        CopyMessage(*message, sender->message);
        // Answered: the sender is in no queue of the receiver any more and
        // must keep no link to it, since the receiver may end (and its
        // record go) before the sender has taken its answer.
        sender->partner = nullptr;
        sender->wakeLock.Unlock();
        replied = 1;
    }
    UnlockLibrary();
    return replied;
}

INT Reply(DWORD senderId, ThreadMessage* message)
{
    return ReplyFor(senderId, ::ThreadLib::GetCurrentThreadId(), message);
}

}  // namespace ThreadLib
