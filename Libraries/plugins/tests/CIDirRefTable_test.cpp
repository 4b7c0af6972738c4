#include "plugins/components/CIDirRefTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<IDirEntry*> g_told;

IDirEntry* Item(int n)
{
    return reinterpret_cast<IDirEntry*>(static_cast<std::uintptr_t>(0x1000 * n));
}

std::vector<IDirEntry*> Items(const IDirRefTable& table)
{
    std::vector<IDirEntry*> items;
    for (int i = 0; i < table.GetCount(); ++i)
        items.push_back(table.GetAt(i)->Get());
    return items;
}

}  // namespace

TEST(CIDirEntryRefCountPtr, HoldersAreCountedAndTheOwnerHearsWhenOneRemains)
{
    g_told.clear();
    CIDirEntryRefCountPtr::SetOwnerNotice([](IDirEntry* item) { g_told.push_back(item); });
    {
        CIDirEntryRefCountPtr first(Item(1));
        CIDirEntryRefCountPtr second = first;
        CIDirEntryRefCountPtr third;
        third = second;
        EXPECT_EQ(first.HolderCount(), 3);
        third = third;
        EXPECT_EQ(third.HolderCount(), 3);
        second.Reset();
        EXPECT_TRUE(g_told.empty());
        // The first cell is down to one holder, and so is the new one once
        // the temporary has gone.
        third = CIDirEntryRefCountPtr(Item(2));
        EXPECT_EQ(g_told, (std::vector<IDirEntry*>{Item(1), Item(2)}));
        EXPECT_TRUE(second.IsNull());
        EXPECT_TRUE(CIDirEntryRefCountPtr(nullptr).IsNull());
    }
    // Without a notice (early in start-up) a drop still frees its cell.
    CIDirEntryRefCountPtr::SetOwnerNotice(nullptr);
    CIDirEntryRefCountPtr early(Item(3));
    CIDirEntryRefCountPtr copy = early;
    copy.Reset();
    early.Reset();
    EXPECT_TRUE(early.IsNull());
}

TEST(CIDirRefTable, ItemsAreAddedMovedAndRemovedWithTheirReferencesDropped)
{
    CIDirEntryRefCountPtr kept(Item(1));
    {
        CIDirRefTable table;
        table.Add(kept);
        table.Add(CIDirEntryRefCountPtr());  // a null reference is not added
        for (int n = 2; n <= 40; ++n)        // past the first 32 slots
            table.Add(CIDirEntryRefCountPtr(Item(n)));
        EXPECT_EQ(table.GetCount(), 40);
        EXPECT_EQ(kept.HolderCount(), 2);
        EXPECT_EQ(table.GetAt(40), nullptr);
        EXPECT_EQ(table.GetAt(-1), nullptr);

        table.Move(0, 2);
        EXPECT_EQ(Items(table)[2], Item(1));
        EXPECT_EQ(Items(table)[0], Item(2));
        table.Move(39, 0);
        EXPECT_EQ(Items(table)[0], Item(40));
        table.Move(5, 40);  // outside: nothing
        table.DeleteAt(4);
        table.RemoveAt(4);
        table.DeleteAt(99);
        EXPECT_EQ(table.GetCount(), 38);
        EXPECT_EQ(Items(table)[3], Item(1));  // the two after it went
        EXPECT_EQ(kept.HolderCount(), 2);
    }
    EXPECT_EQ(kept.HolderCount(), 1);
}
