#include "platform/detail/KernelObject.h"

#include <algorithm>

namespace zvk::platform::detail {

std::mutex& SyncLock()
{
    // Never destroyed: threads may still end (and touch it) during exit.
    static std::mutex* lock = new std::mutex;
    return *lock;
}

Acquisition KernelObject::TryAcquire(ThreadObject&)
{
    return Acquisition::None;
}

void KernelObject::Undo(ThreadObject&, Acquisition)
{
}

void KernelObject::AddWaiter(Waiter* waiter)
{
    m_waiters.push_back(waiter);
}

void KernelObject::RemoveWaiter(Waiter* waiter)
{
    auto found = std::find(m_waiters.begin(), m_waiters.end(), waiter);
    if (found != m_waiters.end())
        m_waiters.erase(found);
}

void KernelObject::NotifyWaiters()
{
    for (Waiter* waiter : m_waiters)
        waiter->changed.notify_all();
}

}  // namespace zvk::platform::detail
