#include "common/observers/Observable.h"

#include "common/diagnostics/DebugTrace.h"
#include "common/observers/Observer.h"

Observable::Observable()
{
    m_lock.Unlock();
}

Observable::~Observable()
{
    m_lock.Close();
}

bool Observable::Enter()
{
    if (m_notifyingThread.load() == std::this_thread::get_id()) {
        // Waiting here would wait for this very thread for ever.
        DebugTrace(L"Observable: re-entered from an update on the notifying thread\n");
        return false;
    }
    return m_lock.Lock() != 0;
}

void Observable::Leave()
{
    m_lock.Unlock();
}

INT Observable::Attach(Observer* observer)
{
    if (observer == nullptr || !Enter()) {
        return 0;
    }
    const INT added = m_observers.AddTail(observer);
    Leave();
    return added;
}

INT Observable::Detach(Observer* observer)
{
    if (!Enter()) {
        return 0;
    }
    const INT removed = m_observers.Remove(observer);
    Leave();
    return removed;
}

INT Observable::DetachAll()
{
    if (!Enter()) {
        return 0;
    }
    m_observers.RemoveAll();
    Leave();
    return 1;
}

INT Observable::NotifyObservers(UpdateType* argument)
{
    if (!Enter()) {
        return 0;
    }
    // An exception out of an update passes to the notifier; the lock must
    // not stay held behind it.
    struct NotificationScope {
        Observable& subject;
        explicit NotificationScope(Observable& owner) : subject(owner)
        {
            subject.m_notifyingThread.store(std::this_thread::get_id());
        }
        ~NotificationScope()
        {
            subject.m_notifyingThread.store(std::thread::id());
            subject.Leave();
        }
        NotificationScope(const NotificationScope&) = delete;
        NotificationScope& operator=(const NotificationScope&) = delete;
    } scope(*this);
    for (PtrList::Node* node = m_observers.First(); node != nullptr; node = node->next) {
        static_cast<Observer*>(node->item)->update(this, argument);
    }
    return 1;
}
