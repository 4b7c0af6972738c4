#pragma once
// A list of observers that a component owns and notifies of its changes.
//
// Notification is synchronous: every attached observer is called, in the order
// of attachment, on the notifying thread and under the list's lock, before
// NotifyObservers returns. Other threads may attach and detach meanwhile; they
// wait until the notification ends. The lock is not re-entrant: an observer's
// update must not attach, detach or notify on the same observable. Such a call
// fails (answers 0) instead of waiting for itself.
#include "common/threads/CSemaphoreLock.h"
#include "common/threads/PtrList.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <thread>

class Observer;
class UpdateType;

class Observable {
public:
    Observable();
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;
    ~Observable();

    // Appends the observer; attaching one twice makes it notified twice.
    // 0 when no node could be allocated, or for a null observer.
    INT Attach(Observer* observer);

    // Removes the first entry for the observer; 0 when it was not attached.
    INT Detach(Observer* observer);

    // Removes every entry.
    INT DetachAll();

    // Calls update (this, argument) on every attached observer, first attached
    // first, and ignores their answers. 1.
    INT NotifyObservers(UpdateType* argument);

private:
    // false when the calling thread is inside this observable's notification.
    bool Enter();
    void Leave();

    PtrList m_observers;
    CSemaphoreLock m_lock;
    std::atomic<std::thread::id> m_notifyingThread{};
};
