#include "common/records/DataRecordQueue.h"

DataRecordQueue::DataRecordQueue()
{
    m_lock.Unlock();
}

DataRecordQueue::~DataRecordQueue()
{
    m_lock.Close();
    m_wakeUp.Close();
}

BOOL DataRecordQueue::IsOpen()
{
    if (!m_lock.Lock()) {
        return FALSE;
    }
    const BOOL open = m_open;
    m_lock.Unlock();
    return open;
}
