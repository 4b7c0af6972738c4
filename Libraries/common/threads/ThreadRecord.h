#pragma once
// One registered thread, created and freed by the thread library only.
// Every field except `owners` is read and written under the library lock.
#include "common/threads/CSemaphoreLock.h"
#include "common/threads/PtrList.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <memory>

struct ThreadMessage;

enum ThreadState : LONG {
    ThreadEnded = 0,
    ThreadCreated = 1,
    ThreadRunning = 2,
    ThreadQueuedToSend = 3,
    ThreadWaitingToReceive = 4,
    ThreadWaitingForReply = 5,
};

using ThreadProcedure = DWORD (*)(void* argument);

struct ThreadRecord {
    HANDLE handle = nullptr;
    DWORD id = 0;
    LONG state = ThreadEnded;
    std::unique_ptr<wchar_t[]> name;
    INT catchExceptions = 0;
    ThreadProcedure procedure = nullptr;
    void* argument = nullptr;
    CSemaphoreLock wakeLock;       // counting, initial 0, maximum 1
    PtrList senders;               // records that sent to this thread, not yet received
    PtrList replies;               // records received and not yet replied to
    ThreadMessage* message = nullptr;
    ThreadRecord* partner = nullptr;

    // Our own bookkeeping. A terminated thread cannot take any lock again
    // (its waits fail at once), so its record is shared between the table
    // side and the thread's entry procedure; whichever lets go last frees it.
    std::atomic<int> owners{1};
    std::atomic<bool> terminated{false};
    bool resumed = false;          // the thread has been let go at least once
    // Whether the entry procedure got going before the thread was terminated;
    // a thread terminated first never runs it.
    std::atomic<int> entry{EntryPending};
    enum : int { EntryPending = 0, EntryRunning = 1, EntryAbandoned = 2 };
};
