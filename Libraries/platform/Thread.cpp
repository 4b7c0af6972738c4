#include "platform/Thread.h"

#include "platform/detail/HandleTable.h"
#include "platform/detail/ThreadObject.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <new>

using namespace zvk::platform::detail;

namespace {

constexpr DWORD kMaximumSuspendCount = 127;
constexpr LONG ERROR_SIGNAL_REFCOUNT_EXCEEDED_VALUE = 156;

void* ThreadStart(void* argument)
{
    std::shared_ptr<ThreadObject> self;
    {
        auto* handed = static_cast<std::shared_ptr<ThreadObject>*>(argument);
        self = std::move(*handed);
        delete handed;
    }
    SetCurrentThreadObject(self);
    {
        std::unique_lock<std::mutex> lock(SyncLock());
        self->systemId = gettid();
        ApplyPriority(*self);
        HoldWhileSuspended(lock, *self);
        if (self->terminated)
            return nullptr;  // terminated before it ever ran
    }
    const DWORD exitCode = self->routine(self->parameter);
    std::lock_guard<std::mutex> guard(SyncLock());
    if (!self->ended)
        EndThread(*self, exitCode);
    return nullptr;
}

bool IsValidPriority(int priority)
{
    return priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL ||
           (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST);
}

SIZE_T StackSizeFor(SIZE_T requested)
{
    const long page = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
    SIZE_T size = requested < static_cast<SIZE_T>(PTHREAD_STACK_MIN) ? static_cast<SIZE_T>(PTHREAD_STACK_MIN) : requested;
    return (size + page - 1) / page * page;
}

std::shared_ptr<ThreadObject> ThreadOf(HANDLE thread)
{
    return HandleTable::ResolveAs<ThreadObject>(thread, ObjectKind::Thread);
}

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize, LPTHREAD_START_ROUTINE startAddress, LPVOID parameter,
                    DWORD creationFlags, LPDWORD threadId)
{
    if (!startAddress) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::shared_ptr<ThreadObject> thread;
    std::shared_ptr<ThreadObject>* handed = nullptr;
    try {
        thread = std::make_shared<ThreadObject>(NextThreadId());
        handed = new std::shared_ptr<ThreadObject>(thread);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    thread->createdHere = true;
    thread->routine = startAddress;
    thread->parameter = parameter;
    thread->suspendCount = (creationFlags & CREATE_SUSPENDED) ? 1 : 0;

    HANDLE handle = HandleTable::Insert(thread);
    if (!handle) {
        delete handed;
        return nullptr;
    }
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (stackSize > 0)
        pthread_attr_setstacksize(&attributes, StackSizeFor(stackSize));
    pthread_t started;
    const int failed = pthread_create(&started, &attributes, ThreadStart, handed);
    pthread_attr_destroy(&attributes);
    if (failed) {
        delete handed;
        HandleTable::Close(handle);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId)
        *threadId = thread->id;
    return handle;
}

DWORD ResumeThread(HANDLE thread)
{
    auto object = ThreadOf(thread);
    if (!object)
        return static_cast<DWORD>(-1);
    std::lock_guard<std::mutex> guard(SyncLock());
    const DWORD previous = object->suspendCount;
    if (previous > 0 && --object->suspendCount == 0)
        object->held.notify_all();
    return previous;
}

DWORD SuspendThread(HANDLE thread)
{
    auto object = ThreadOf(thread);
    if (!object)
        return static_cast<DWORD>(-1);
    std::unique_lock<std::mutex> lock(SyncLock());
    if (object->ended) {
        SetLastError(ERROR_ACCESS_DENIED);
        return static_cast<DWORD>(-1);
    }
    if (object->suspendCount >= kMaximumSuspendCount) {
        SetLastError(ERROR_SIGNAL_REFCOUNT_EXCEEDED_VALUE);
        return static_cast<DWORD>(-1);
    }
    const DWORD previous = object->suspendCount++;
    // A thread that suspends itself stops here, as on Windows.
    if (object == CurrentThreadObject())
        HoldWhileSuspended(lock, *object);
    return previous;
}

BOOL TerminateThread(HANDLE thread, DWORD exitCode)
{
    auto object = ThreadOf(thread);
    if (!object)
        return FALSE;
    std::lock_guard<std::mutex> guard(SyncLock());
    if (object->ended)
        return TRUE;
    object->terminated = true;
    EndThread(*object, exitCode);
    return TRUE;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode)
{
    auto object = ThreadOf(thread);
    if (!object)
        return FALSE;
    if (!exitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(SyncLock());
    *exitCode = object->exitCode;
    return TRUE;
}

DWORD GetCurrentThreadId()
{
    return CurrentThreadObject()->id;
}

HANDLE GetCurrentThread()
{
    return kCurrentThreadPseudoHandle;
}

DWORD GetThreadId(HANDLE thread)
{
    auto object = ThreadOf(thread);
    return object ? object->id : 0;
}

BOOL SetThreadPriority(HANDLE thread, int priority)
{
    if (!IsValidPriority(priority)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto object = ThreadOf(thread);
    if (!object)
        return FALSE;
    std::lock_guard<std::mutex> guard(SyncLock());
    object->priority = priority;
    if (!object->ended)
        ApplyPriority(*object);
    return TRUE;
}

int GetThreadPriority(HANDLE thread)
{
    auto object = ThreadOf(thread);
    if (!object)
        return THREAD_PRIORITY_ERROR_RETURN;
    std::lock_guard<std::mutex> guard(SyncLock());
    return object->priority;
}

void Sleep(DWORD milliseconds)
{
    std::shared_ptr<ThreadObject> self = CurrentThreadObject();
    std::unique_lock<std::mutex> lock(SyncLock());
    HoldWhileSuspended(lock, *self);
    if (self->terminated)
        return;
    if (milliseconds == 0) {
        lock.unlock();
        sched_yield();
        return;
    }
    // A sleep is a wait on nothing, so that termination ends it early.
    Waiter waiter;
    self->currentWait = &waiter;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!self->terminated) {
        if (milliseconds == INFINITE)
            waiter.changed.wait(lock);
        else if (waiter.changed.wait_until(lock, deadline) == std::cv_status::timeout)
            break;
    }
    self->currentWait = nullptr;
}

BOOL SwitchToThread()
{
    {
        std::shared_ptr<ThreadObject> self = CurrentThreadObject();
        std::unique_lock<std::mutex> lock(SyncLock());
        HoldWhileSuspended(lock, *self);
    }
    sched_yield();
    return TRUE;
}
