#include "common/threads/ThreadLibState.h"

#include "common/threads/ThreadMessage.h"
#include "platform/Handle.h"

#include <new>

namespace ThreadLibInternal {

ThreadLibState& State()
{
    // The locks start closed, so every operation before Initialize blocks.
    static ThreadLibState* const state = new ThreadLibState;
    return *state;
}

DWORD BucketOf(DWORD id, DWORD bucketCount)
{
    const DWORD mixed = (id >> 3) * 0x9E3779B1u;
    return mixed % bucketCount;
}

ThreadRecord* FindThread(DWORD id)
{
    ThreadLibState& state = State();
    if (state.buckets == nullptr || state.bucketCount == 0)
        return nullptr;
    ThreadRecord* found = nullptr;
    if (!state.gate.EnterReader())
        return nullptr;
    for (PtrList::Node* node = state.buckets[BucketOf(id, state.bucketCount)].First(); node != nullptr;
         node = node->next) {
        auto* record = static_cast<ThreadRecord*>(node->item);
        if (record->id == id) {
            found = record;
            break;
        }
    }
    state.gate.LeaveReader();
    return found;
}

INT RegisterThread(ThreadRecord* record)
{
    ThreadLibState& state = State();
    if (record == nullptr || state.buckets == nullptr || state.bucketCount == 0)
        return 0;
    if (!state.gate.EnterWriter())
        return 0;
    const INT added = state.buckets[BucketOf(record->id, state.bucketCount)].AddTail(record);
    if (added)
        ++state.registeredCount;
    state.gate.LeaveWriter();
    return added;
}

INT UnregisterThread(ThreadRecord* record)
{
    ThreadLibState& state = State();
    if (record == nullptr || state.buckets == nullptr || state.bucketCount == 0)
        return 0;
    if (!state.gate.EnterWriter())
        return 0;
    if (state.buckets[BucketOf(record->id, state.bucketCount)].Remove(record))
        --state.registeredCount;
    state.gate.LeaveWriter();
    return 1;
}

void WakeWaiters(PtrList& queue)
{
    while (!queue.IsEmpty()) {
        auto* waiter = static_cast<ThreadRecord*>(queue.RemoveHead());
        // The waiter finds its own message untouched: it was not answered.
        waiter->partner = nullptr;
        waiter->wakeLock.Unlock();
    }
}

ThreadRecord* NewRecord()
{
    auto* record = new (std::nothrow) ThreadRecord;
    if (record == nullptr)
        return nullptr;
    if (record->wakeLock.Handle() == nullptr) {
        delete record;
        return nullptr;
    }
    return record;
}

void Retire(ThreadRecord* record)
{
    UnregisterThread(record);
    if (record->handle != nullptr) {
        CloseHandle(record->handle);
        record->handle = nullptr;
    }
    // A thread that ends while it waits on another must not stay in that
    // thread's queues, where a later receive or reply would find it freed.
    if (record->partner != nullptr) {
        record->partner->senders.Remove(record);
        record->partner->replies.Remove(record);
        record->partner = nullptr;
    }
    record->state = ThreadEnded;
    // Releasing a semaphore never blocks, so the queued threads are woken
    // here under the library lock; none of them can be freed meanwhile.
    WakeWaiters(record->senders);
    WakeWaiters(record->replies);
}

void ReleaseRecord(ThreadRecord* record)
{
    if (record->owners.fetch_sub(1) == 1) {
        record->wakeLock.Close();
        delete record;
    }
}

bool EnterEntryProcedure(ThreadRecord* record)
{
    ThreadLibState& state = State();
    std::lock_guard<std::mutex> hold(state.abandonedMutex);
    int expected = ThreadRecord::EntryPending;
    if (record->entry.compare_exchange_strong(expected, ThreadRecord::EntryRunning))
        return true;
    state.abandoned.Remove(record);
    ReleaseRecord(record);
    return false;
}

void AbandonEntryProcedure(ThreadRecord* record)
{
    ThreadLibState& state = State();
    std::lock_guard<std::mutex> hold(state.abandonedMutex);
    if (!record->resumed) {
        // Never let go: it can never begin.
        record->entry = ThreadRecord::EntryAbandoned;
        ReleaseRecord(record);
        return;
    }
    int expected = ThreadRecord::EntryPending;
    if (!record->entry.compare_exchange_strong(expected, ThreadRecord::EntryAbandoned))
        return;  // running: the procedure lets go of its share when it ends
    if (!state.abandoned.AddTail(record))
        record->entry = ThreadRecord::EntryPending;  // let the procedure free it, if it begins
}

bool LockLibrary()
{
    return State().libraryLock.Lock() == 1;
}

void UnlockLibrary()
{
    State().libraryLock.Unlock();
}

}  // namespace ThreadLibInternal
