#pragma once
// The base of a locked queue of records that wakes waiting readers. The
// derived queue decides its own rules (bounds, closing, what happens to the
// records it still holds) and takes the lock around every use of the items:
// the base only keeps the parts they share.
#include "common/records/DataRecord.h"
#include "common/threads/CSemaphoreLock.h"
#include "common/threads/PtrList.h"
#include "platform/WinTypes.h"

class DataRecordQueue {
public:
    // Empty, lock open, wake-up semaphore closed, open flag 0.
    DataRecordQueue();
    DataRecordQueue(const DataRecordQueue&) = delete;
    DataRecordQueue& operator=(const DataRecordQueue&) = delete;
    // Closes both semaphores and frees the list's nodes; the derived queue
    // disposes of the queued records first.
    virtual ~DataRecordQueue();

    // The open flag, read under the lock.
    BOOL IsOpen();

protected:
    // Both with the lock held. Append answers 0 when no node could be made.
    INT AppendItem(DataRecord* item) { return m_items.AddTail(item); }
    DataRecord* RemoveOldestItem() { return static_cast<DataRecord*>(m_items.RemoveHead()); }

    PtrList m_items;
    CSemaphoreLock m_lock;
    CSemaphoreLock m_wakeUp;
    BOOL m_open = FALSE;
};
