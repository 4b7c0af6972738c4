#include "app/tables/CConnectionManager.h"

// A waiter is the catalogue operation layer's record; the pool only frees it.
struct ConnectionWaiter
{
};

CConnectionManager::CConnectionManager()
{
    for (int i = 0; i < kFreeLockCount; ++i)
        m_locks[static_cast<std::size_t>(i)].Unlock();
}

CConnectionManager::~CConnectionManager()
{
    for (CSemaphoreLock& lock : m_locks)
        lock.Close();
    for (ConnectionWaiter* waiter : m_waiters)
        delete waiter;
    m_waiters.clear();
}
