#include "common/threads/PtrList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<void*> Items(const PtrList& list)
{
    std::vector<void*> items;
    for (PtrList::Node* node = list.First(); node != nullptr; node = node->next)
        items.push_back(node->item);
    return items;
}

std::vector<void*> ItemsBackwards(const PtrList& list)
{
    std::vector<void*> items;
    for (PtrList::Node* node = list.Last(); node != nullptr; node = node->previous)
        items.push_back(node->item);
    return items;
}

int a, b, c;

TEST(PtrListTest, AddTailKeepsOrderInBothDirections)
{
    PtrList list;
    EXPECT_EQ(list.AddTail(&a), 1);
    EXPECT_EQ(list.AddTail(&b), 1);
    EXPECT_EQ(list.AddTail(&c), 1);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(Items(list), (std::vector<void*>{&a, &b, &c}));
    EXPECT_EQ(ItemsBackwards(list), (std::vector<void*>{&c, &b, &a}));
}

TEST(PtrListTest, RemovingTheOnlyNodeLeavesAnEmptyList)
{
    for (bool fromHead : {true, false}) {
        PtrList list;
        list.AddTail(&a);
        EXPECT_EQ(fromHead ? list.RemoveHead() : list.RemoveTail(), &a);
        EXPECT_EQ(list.First(), nullptr);
        EXPECT_EQ(list.Last(), nullptr);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.RemoveHead(), nullptr);
        EXPECT_EQ(list.RemoveTail(), nullptr);
    }
}

TEST(PtrListTest, RemoveTakesOnlyTheFirstMatchingNode)
{
    PtrList list;
    list.AddTail(&b);
    list.AddTail(&a);
    list.AddTail(&c);
    list.AddTail(&a);
    EXPECT_EQ(list.Remove(&a), 1);
    EXPECT_EQ(Items(list), (std::vector<void*>{&b, &c, &a}));
    EXPECT_EQ(ItemsBackwards(list), (std::vector<void*>{&a, &c, &b}));
    EXPECT_EQ(list.Remove(&a), 1);
    EXPECT_EQ(list.Remove(&a), 0);
    EXPECT_EQ(Items(list), (std::vector<void*>{&b, &c}));
    EXPECT_EQ(list.Count(), 2);
}

TEST(PtrListTest, RemoveHeadAndTailTakeFromTheirEnds)
{
    PtrList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&c);
    EXPECT_EQ(list.RemoveHead(), &a);
    EXPECT_EQ(list.RemoveTail(), &c);
    EXPECT_EQ(Items(list), (std::vector<void*>{&b}));
    EXPECT_EQ(list.First(), list.Last());
}

}  // namespace
