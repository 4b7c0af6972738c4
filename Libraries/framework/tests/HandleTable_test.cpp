#include "framework/user/HandleTable.h"

#include <gtest/gtest.h>

#include <set>

TEST(HandleTable, StaleHandlesAreRefusedEvenWhenTheSlotIsReused)
{
    HandleTable<int> table;
    const auto first = table.Add(std::make_shared<int>(1));
    ASSERT_NE(first, 0u);
    EXPECT_EQ(*table.Find(first), 1);

    EXPECT_NE(table.Remove(first), nullptr);
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_EQ(table.Remove(first), nullptr);

    // The freed slot is reused under a new generation: the old handle still
    // finds nothing.
    const auto second = table.Add(std::make_shared<int>(2));
    EXPECT_NE(second, first);
    EXPECT_EQ((second & 0xFFFFFFFFu), (first & 0xFFFFFFFFu));
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_EQ(*table.Find(second), 2);
}

TEST(HandleTable, ForgedAndSpecialValuesFindNothing)
{
    HandleTable<int> table;
    const auto live = table.Add(std::make_shared<int>(5));
    for (std::uint64_t forged : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0xFFFF}, ~std::uint64_t{0},
                                 ~std::uint64_t{2}, live + 1, live + (std::uint64_t{1} << 32)})
        EXPECT_EQ(table.Find(forged), nullptr) << forged;
}

TEST(HandleTable, HandlesListsLiveEntriesOnly)
{
    HandleTable<int> table;
    std::set<std::uint64_t> live;
    for (int i = 0; i < 10; ++i)
        live.insert(table.Add(std::make_shared<int>(i)));
    auto gone = *live.begin();
    table.Remove(gone);
    live.erase(gone);
    auto listed = table.Handles();
    EXPECT_EQ(std::set<std::uint64_t>(listed.begin(), listed.end()), live);
    EXPECT_EQ(table.Count(), 9u);
}
