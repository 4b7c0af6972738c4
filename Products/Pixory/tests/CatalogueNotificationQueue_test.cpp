#include "app/tables/CatalogueNotificationQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Log
{
    int deleted = 0;
    std::vector<int> delivered;
};

class TestNotification : public CatalogueNotification
{
public:
    TestNotification(Log& log, int type, DWORD flags, int id, bool merges = true)
        : log_(log), type_(type), flags_(flags), id_(id), merges_(merges)
    {
    }
    ~TestNotification() override { ++log_.deleted; }
    int TypeNumber() const override { return type_; }
    DWORD ChangeFlags() const override { return flags_; }
    bool Merge(const CatalogueNotification& newer) override
    {
        if (!merges_)
            return false;
        flags_ |= newer.ChangeFlags();
        return true;
    }
    int Id() const { return id_; }

private:
    Log& log_;
    int type_;
    DWORD flags_;
    int id_;
    bool merges_;
};

class Handler : public CatalogueNotificationHandler
{
public:
    explicit Handler(Log& log) : log_(log) {}
    void Deliver(CatalogueNotification& notification) override
    {
        log_.delivered.push_back(static_cast<TestNotification&>(notification).Id());
    }

private:
    Log& log_;
};

TEST(CatalogueNotificationQueue, SameTypeIsMergedIntoTheQueuedOne)
{
    Log log;
    CatalogueNotificationQueue queue;
    EXPECT_EQ(queue.Add(new TestNotification(log, 1, 0x1, 10)), 1);
    EXPECT_EQ(queue.Add(new TestNotification(log, 2, 0x1, 20)), 1);
    EXPECT_EQ(queue.Add(new TestNotification(log, 1, 0x4, 11)), 1);
    EXPECT_EQ(queue.Count(), 2u);
    EXPECT_EQ(log.deleted, 1);  // the merged one

    std::unique_ptr<CatalogueNotification> first(queue.Take(1000));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ChangeFlags(), 0x5u);

    // When the queued one refuses the merge, the new one is queued behind.
    queue.Add(new TestNotification(log, 3, 0x1, 30, false));
    queue.Add(new TestNotification(log, 3, 0x1, 31));
    EXPECT_EQ(queue.Count(), 3u);
    EXPECT_EQ(log.deleted, 1);
}

TEST(CatalogueNotificationQueue, TakingWaitsHalfASecondUnlessTheFlagsChange)
{
    Log log;
    CatalogueNotificationQueue queue;
    EXPECT_EQ(queue.Take(5000), nullptr);  // empty
    queue.Add(new TestNotification(log, 1, 0x1, 1));
    queue.Add(new TestNotification(log, 2, 0x1, 2));
    queue.Add(new TestNotification(log, 3, 0x2, 3));

    std::unique_ptr<CatalogueNotification> taken(queue.Take(5000));
    ASSERT_TRUE(taken);
    EXPECT_EQ(queue.Take(5499), nullptr);  // same flags, too soon
    taken.reset(queue.Take(5500));
    ASSERT_TRUE(taken);
    EXPECT_EQ(static_cast<TestNotification&>(*taken).Id(), 2);
    taken.reset(queue.Take(5501));  // different flags: at once
    ASSERT_TRUE(taken);
    EXPECT_EQ(static_cast<TestNotification&>(*taken).Id(), 3);
}

TEST(CatalogueNotificationQueue, IntervalHoldsAcrossTheTickCountWrap)
{
    Log log;
    CatalogueNotificationQueue queue;
    queue.Add(new TestNotification(log, 1, 0x1, 1));
    queue.Add(new TestNotification(log, 2, 0x1, 2));
    std::unique_ptr<CatalogueNotification> taken(queue.Take(0xFFFFFF00u));
    ASSERT_TRUE(taken);
    EXPECT_EQ(queue.Take(0x00000010u), nullptr);  // 272 ms later
    taken.reset(queue.Take(0x00000200u));         // 768 ms later
    EXPECT_TRUE(taken);
}

TEST(CatalogueNotificationQueue, DrainDeliversWhatMayBeTakenAndDeletesIt)
{
    Log log;
    CatalogueNotificationQueue queue;
    queue.Add(new TestNotification(log, 1, 0x1, 1));
    queue.Add(new TestNotification(log, 2, 0x2, 2));
    queue.Add(new TestNotification(log, 3, 0x2, 3));
    queue.Drain(nullptr, 10000);
    EXPECT_EQ(queue.Count(), 3u);

    Handler handler(log);
    queue.Drain(&handler, 10000);
    EXPECT_EQ(log.delivered, (std::vector<int>{1, 2}));  // the third has the flags of the second
    EXPECT_EQ(log.deleted, 2);
    EXPECT_EQ(queue.Count(), 1u);
}

TEST(CatalogueNotificationQueue, DestructionDeletesWhatIsStillQueued)
{
    Log log;
    {
        CatalogueNotificationQueue queue;
        queue.Add(new TestNotification(log, 1, 0x1, 1));
        queue.Add(new TestNotification(log, 2, 0x1, 2));
    }
    EXPECT_EQ(log.deleted, 2);
}

} // namespace
