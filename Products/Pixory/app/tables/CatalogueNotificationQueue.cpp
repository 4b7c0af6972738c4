#include "app/tables/CatalogueNotificationQueue.h"

#include "platform/CriticalSectionGuard.h"
#include "platform/Time.h"

CatalogueNotificationQueue::CatalogueNotificationQueue()
{
    InitializeCriticalSection(&m_lock);
}

CatalogueNotificationQueue::~CatalogueNotificationQueue()
{
    for (CatalogueNotification* notification : m_queue)
        delete notification;
    m_queue.clear();
    DeleteCriticalSection(&m_lock);
}

int CatalogueNotificationQueue::Add(CatalogueNotification* notification)
{
    if (!notification)
        return 1;
    bool merged = false;
    {
        zvk::platform::CriticalSectionGuard guard(m_lock);
        CatalogueNotification* sameType = nullptr;
        for (CatalogueNotification* queued : m_queue)
            if (queued->TypeNumber() == notification->TypeNumber()) {
                sameType = queued;
                break;
            }
        if (sameType)
            merged = sameType->Merge(*notification);
        if (!merged)
            m_queue.push_back(notification);
    }
    if (merged)
        delete notification;
    return 1;
}

CatalogueNotification* CatalogueNotificationQueue::Take(DWORD now)
{
    zvk::platform::CriticalSectionGuard guard(m_lock);
    if (m_queue.empty())
        return nullptr;
    CatalogueNotification* first = m_queue.front();
    // Unsigned difference: right across the tick count's wrap.
    const bool waitedLongEnough = now - m_lastTakenTick >= kMinimumIntervalMs;
    if (!waitedLongEnough && first->ChangeFlags() == m_lastTakenFlags)
        return nullptr;
    m_queue.erase(m_queue.begin());
    m_lastTakenTick = now;
    m_lastTakenFlags = first->ChangeFlags();
    return first;
}

CatalogueNotification* CatalogueNotificationQueue::Take()
{
    return Take(GetTickCount());
}

void CatalogueNotificationQueue::Drain(CatalogueNotificationHandler* handler, DWORD now)
{
    if (!handler)
        return;
    while (CatalogueNotification* notification = Take(now)) {
        handler->Deliver(*notification);
        delete notification;
    }
}

void CatalogueNotificationQueue::Drain(CatalogueNotificationHandler* handler)
{
    if (!handler)
        return;
    while (CatalogueNotification* notification = Take()) {
        handler->Deliver(*notification);
        delete notification;
    }
}

std::size_t CatalogueNotificationQueue::Count()
{
    zvk::platform::CriticalSectionGuard guard(m_lock);
    return m_queue.size();
}

CatalogueNotificationQueue& SharedCatalogueNotificationQueue()
{
    static CatalogueNotificationQueue queue;
    return queue;
}
