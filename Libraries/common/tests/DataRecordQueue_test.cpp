#include "common/records/DataRecordQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A small queue on the base, as the derived queues build theirs: the lock
// guards the items, the wake-up semaphore wakes one waiting reader.
class TestQueue : public DataRecordQueue {
public:
    ~TestQueue() override
    {
        while (DataRecord* item = RemoveOldestItem()) {
            delete item;
        }
    }

    void Open()
    {
        m_lock.Lock();
        m_open = TRUE;
        m_lock.Unlock();
    }

    INT Post(DWORD value)
    {
        auto* item = new DataRecord(1);
        item->SetField(0, DataBlob::FromUInt32(value));
        m_lock.Lock();
        const INT added = m_open ? AppendItem(item) : 0;
        m_lock.Unlock();
        if (!added) {
            delete item;
            return 0;
        }
        m_wakeUp.Unlock();
        return 1;
    }

    // Waits for the oldest item.
    DWORD Take()
    {
        for (;;) {
            m_lock.Lock();
            DataRecord* item = RemoveOldestItem();
            m_lock.Unlock();
            if (item != nullptr) {
                const DWORD value = item->GetField(0).ToUInt32();
                delete item;
                return value;
            }
            m_wakeUp.LockTimed(100);
        }
    }
};

TEST(DataRecordQueue, StartsClosedAndEmpty)
{
    TestQueue queue;
    EXPECT_FALSE(queue.IsOpen());
    EXPECT_EQ(queue.Post(1), 0);
    queue.Open();
    EXPECT_TRUE(queue.IsOpen());
}

TEST(DataRecordQueue, ItemsArriveInOrderAcrossThreads)
{
    TestQueue queue;
    queue.Open();
    std::vector<DWORD> received;
    std::thread reader([&] {
        for (int i = 0; i < 50; ++i) {
            received.push_back(queue.Take());
        }
    });
    for (DWORD i = 0; i < 50; ++i) {
        ASSERT_EQ(queue.Post(i), 1);
    }
    reader.join();
    ASSERT_EQ(received.size(), 50u);
    for (DWORD i = 0; i < 50; ++i) {
        EXPECT_EQ(received[i], i);
    }
}

}  // namespace
