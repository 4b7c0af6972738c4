#pragma once
// The queue of pending catalogue notifications between the catalogue database
// core, which adds them, and the catalogue operation layer, which takes them
// out after each operation and hands them to the registered handler. Every
// access holds the queue's critical section.
#include "platform/CriticalSection.h"
#include "platform/WinTypes.h"

#include <vector>

// What the queue needs of a notification; the notification classes belong to
// the catalogue database core.
class CatalogueNotification
{
public:
    virtual ~CatalogueNotification() = default;
    virtual int TypeNumber() const = 0;
    virtual DWORD ChangeFlags() const = 0;
    // Takes in a newer notification of the same type; true when merged (the
    // newer one is then deleted).
    virtual bool Merge(const CatalogueNotification& newer) = 0;
};

class CatalogueNotificationHandler
{
public:
    virtual ~CatalogueNotificationHandler() = default;
    virtual void Deliver(CatalogueNotification& notification) = 0;
};

class CatalogueNotificationQueue
{
public:
    // A notification is taken out only this long after the last one, unless
    // its change flags differ from that one's.
    static constexpr DWORD kMinimumIntervalMs = 500;

    CatalogueNotificationQueue();
    // Deletes every notification still queued.
    ~CatalogueNotificationQueue();
    CatalogueNotificationQueue(const CatalogueNotificationQueue&) = delete;
    CatalogueNotificationQueue& operator=(const CatalogueNotificationQueue&) = delete;

    // Takes ownership: offered for merging to the first queued notification
    // of the same type (and deleted when merged), else appended. Always 1.
    int Add(CatalogueNotification* notification);

    // The first queued notification, now that its time has come; null when
    // the queue is empty or it must wait. The caller owns it. `now` is the
    // system tick count.
    CatalogueNotification* Take(DWORD now);
    CatalogueNotification* Take();

    // Hands every notification that may be taken to the handler and deletes
    // it; nothing without a handler.
    void Drain(CatalogueNotificationHandler* handler);
    void Drain(CatalogueNotificationHandler* handler, DWORD now);

    std::size_t Count();

private:
    CRITICAL_SECTION m_lock;
    std::vector<CatalogueNotification*> m_queue;
    DWORD m_lastTakenTick = 0;
    DWORD m_lastTakenFlags = 0;
};

CatalogueNotificationQueue& SharedCatalogueNotificationQueue();
