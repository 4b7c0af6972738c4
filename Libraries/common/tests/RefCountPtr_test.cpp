#include "common/containers/RefCountPtr.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Base {
    virtual ~Base() = default;
};

struct Counted : Base {
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

TEST(RefCountPtr, ObjectLivesUntilTheLastHolderLetsGo)
{
    int deaths = 0;
    RefCountPtr<Base> first(new Counted(&deaths));
    {
        RefCountPtr<Base> second(first);
        RefCountPtr<Base> third;
        third = second;
        RefCountPtr<Base> fourth = third;
        EXPECT_TRUE(first == fourth);
        first.Release();
        second.Release();
        third.Release();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);  // through the base's virtual destructor
    EXPECT_TRUE(first.IsNull());
    EXPECT_EQ(first.Get(), nullptr);
}

TEST(RefCountPtr, EmptyPointersAndSelfAssignment)
{
    RefCountPtr<Base> empty(nullptr);
    EXPECT_TRUE(empty.IsNull());
    EXPECT_TRUE(empty == RefCountPtr<Base>());

    int deaths = 0;
    RefCountPtr<Base> holder(new Counted(&deaths));
    RefCountPtr<Base>& alias = holder;
    holder = alias;
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(holder.IsNull());

    // Two pointers made separately from objects never compare equal.
    int otherDeaths = 0;
    RefCountPtr<Base> other(new Counted(&otherDeaths));
    EXPECT_FALSE(holder == other);

    holder.Reset(new Counted(&deaths));
    EXPECT_EQ(deaths, 1);
    holder = static_cast<Base*>(nullptr);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(holder.IsNull());
}

struct ListNode {
    explicit ListNode(int value, int* deaths) : value(value), deaths(deaths) {}
    ~ListNode() { ++*deaths; }
    int value;
    int* deaths;
    RefCountPtr<ListNode> next;
};

TEST(RefCountPtr, AssigningFromInsideTheObjectLetGoOf)
{
    // "node = node->next": the source lives in the object the assignment lets
    // go of, so it must be taken before that object is deleted.
    int deaths = 0;
    RefCountPtr<ListNode> node(new ListNode(1, &deaths));
    node->next = RefCountPtr<ListNode>(new ListNode(2, &deaths));
    node->next->next = RefCountPtr<ListNode>(new ListNode(3, &deaths));
    node = node->next;
    EXPECT_EQ(deaths, 1);
    ASSERT_FALSE(node.IsNull());
    EXPECT_EQ(node->value, 2);
    node = std::move(node->next);
    EXPECT_EQ(deaths, 2);
    ASSERT_FALSE(node.IsNull());
    EXPECT_EQ(node->value, 3);
    EXPECT_TRUE(node->next.IsNull());
    node.Release();
    EXPECT_EQ(deaths, 3);
}

TEST(RefCountPtr, CopiesOnManyThreadsDeleteTheObjectOnce)
{
    int deaths = 0;
    RefCountPtr<Base> shared(new Counted(&deaths));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([shared] {
            for (int i = 0; i < 20000; ++i) {
                RefCountPtr<Base> copy(shared);
                RefCountPtr<Base> another;
                another = copy;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(deaths, 0);
    shared.Release();
    EXPECT_EQ(deaths, 1);
}

}  // namespace
