#pragma once
// The state of one thread as the platform functions see it. Threads created
// by CreateThread get theirs at creation; any other thread gets one on its
// first platform call that needs it, and it ends with the thread.
#include "platform/Thread.h"
#include "platform/detail/KernelObject.h"

#include <sys/types.h>

#include <condition_variable>
#include <memory>
#include <vector>

namespace zvk::platform::detail {

class MutexObject;

class ThreadObject : public KernelObject {
public:
    explicit ThreadObject(DWORD threadId) : KernelObject(ObjectKind::Thread), id(threadId) {}

    bool IsWaitable() const override { return true; }
    Acquisition TryAcquire(ThreadObject& caller) override;

    // Fixed at creation.
    const DWORD id;
    bool createdHere = false;
    LPTHREAD_START_ROUTINE routine = nullptr;
    LPVOID parameter = nullptr;

    // Under SyncLock from here on.
    pid_t systemId = 0;  // kernel thread id once running; for the nice value
    bool ended = false;  // the handle is signalled
    bool terminated = false;
    DWORD exitCode = STILL_ACTIVE;
    DWORD suspendCount = 0;
    int priority = THREAD_PRIORITY_NORMAL;
    std::condition_variable held;  // start gate and suspension
    Waiter* currentWait = nullptr;  // the wait (or sleep) the thread is blocked in
    std::vector<std::shared_ptr<MutexObject>> ownedMutexes;
};

// The calling thread's object, made on first use for a thread started by
// other means.
std::shared_ptr<ThreadObject> CurrentThreadObject();
// Makes the object the calling thread's (at the start of a created thread).
void SetCurrentThreadObject(std::shared_ptr<ThreadObject> thread);

// A new id: never 0, never reused.
DWORD NextThreadId();

// Under SyncLock: the thread counts as ended with this exit code; its
// mutexes are abandoned and everyone waiting on it or for it is woken.
void EndThread(ThreadObject& thread, DWORD exitCode);

// Under SyncLock: blocks while the thread is suspended (unless terminated).
void HoldWhileSuspended(std::unique_lock<std::mutex>& lock, ThreadObject& self);

// Under SyncLock: gives the thread's recorded priority to the system where
// the system allows it.
void ApplyPriority(const ThreadObject& thread);

}  // namespace zvk::platform::detail
