#pragma once
// The base of every object a HANDLE can stand for, and the process-wide lock
// under which the state of all waitable objects changes. One lock keeps a
// wait on several objects simple and exact: a wait for all takes them all
// while nobody in the process can change any of them.
#include "platform/WinTypes.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace zvk::platform::detail {

class ThreadObject;

std::mutex& SyncLock();

// One per blocked wait; the objects it waits on notify it when they change.
struct Waiter {
    std::condition_variable changed;
};

enum class ObjectKind { Event, Mutex, Semaphore, Thread, EventSource, Module };

enum class Acquisition { None, Acquired, Abandoned };

class KernelObject : public std::enable_shared_from_this<KernelObject> {
public:
    explicit KernelObject(ObjectKind kind) : m_kind(kind) {}
    virtual ~KernelObject() = default;
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;

    ObjectKind Kind() const { return m_kind; }

    virtual bool IsWaitable() const { return false; }
    // True when another process can change the object, so that waits on it
    // look again every few milliseconds.
    virtual bool IsShared() const { return false; }
    // Under SyncLock: takes the object for the caller when it is signalled.
    virtual Acquisition TryAcquire(ThreadObject& caller);
    // Under SyncLock: gives back what TryAcquire took.
    virtual void Undo(ThreadObject& caller, Acquisition taken);

    // Under SyncLock.
    void AddWaiter(Waiter* waiter);
    void RemoveWaiter(Waiter* waiter);
    void NotifyWaiters();

private:
    ObjectKind m_kind;
    std::vector<Waiter*> m_waiters;
};

}  // namespace zvk::platform::detail
