#include "platform/detail/ThreadObject.h"

#include "platform/detail/MutexObject.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace zvk::platform::detail {

namespace {

// The calling thread's object: a plain pointer for speed, owned through a
// thread-specific key whose destructor ends the thread's record. Key
// destructors run after every thread_local destructor, so code in those
// destructors still sees the thread's own id.
thread_local ThreadObject* t_current = nullptr;

void ReleaseCurrentThread(void* owner)
{
    auto* object = static_cast<std::shared_ptr<ThreadObject>*>(owner);
    {
        std::lock_guard<std::mutex> guard(SyncLock());
        if (!(*object)->ended)
            EndThread(**object, 0);
    }
    if (t_current == object->get())
        t_current = nullptr;
    delete object;
}

pthread_key_t OwnerKey()
{
    static const pthread_key_t key = [] {
        pthread_key_t created;
        pthread_key_create(&created, ReleaseCurrentThread);
        return created;
    }();
    return key;
}

std::atomic<DWORD> g_lastThreadId{0};

// The nice value of the thread that loads the program (normal priority);
// levels are offsets from it.
const int g_baseNiceValue = getpriority(PRIO_PROCESS, 0);

int BaseNiceValue()
{
    return g_baseNiceValue;
}

int NiceOffset(int priority)
{
    switch (priority) {
    case THREAD_PRIORITY_IDLE:
        return 19;
    case THREAD_PRIORITY_LOWEST:
        return 6;
    case THREAD_PRIORITY_BELOW_NORMAL:
        return 3;
    case THREAD_PRIORITY_ABOVE_NORMAL:
        return -3;
    case THREAD_PRIORITY_HIGHEST:
        return -6;
    case THREAD_PRIORITY_TIME_CRITICAL:
        return -10;
    default:
        return 0;
    }
}

}  // namespace

Acquisition ThreadObject::TryAcquire(ThreadObject&)
{
    return ended ? Acquisition::Acquired : Acquisition::None;
}

std::shared_ptr<ThreadObject> CurrentThreadObject()
{
    if (t_current)
        return std::static_pointer_cast<ThreadObject>(t_current->shared_from_this());
    auto thread = std::make_shared<ThreadObject>(NextThreadId());
    thread->systemId = gettid();
    SetCurrentThreadObject(thread);
    return thread;
}

void SetCurrentThreadObject(std::shared_ptr<ThreadObject> thread)
{
    t_current = thread.get();
    pthread_setspecific(OwnerKey(), new std::shared_ptr<ThreadObject>(std::move(thread)));
}

DWORD NextThreadId()
{
    // 2^32 - 1 threads before it would wrap; skip 0 regardless.
    DWORD id = ++g_lastThreadId;
    while (id == 0)
        id = ++g_lastThreadId;
    return id;
}

void EndThread(ThreadObject& thread, DWORD exitCode)
{
    thread.ended = true;
    thread.exitCode = exitCode;
    // Abandoning may drop the last reference to a mutex; keep them alive
    // until the list is no longer touched.
    std::vector<std::shared_ptr<MutexObject>> owned;
    owned.swap(thread.ownedMutexes);
    for (auto& mutex : owned)
        mutex->Abandon();
    thread.held.notify_all();
    if (thread.currentWait)
        thread.currentWait->changed.notify_all();
    thread.NotifyWaiters();
}

void HoldWhileSuspended(std::unique_lock<std::mutex>& lock, ThreadObject& self)
{
    self.held.wait(lock, [&self] { return self.suspendCount == 0 || self.terminated; });
}

void ApplyPriority(const ThreadObject& thread)
{
    if (thread.systemId == 0)
        return;
    const int nice = std::clamp(BaseNiceValue() + NiceOffset(thread.priority), -20, 19);
    // Raising the priority needs a privilege the program usually lacks;
    // the level stays recorded either way.
    setpriority(PRIO_PROCESS, static_cast<id_t>(thread.systemId), nice);
}

}  // namespace zvk::platform::detail
