#include "app/containers/CMapPtrToPtrWrapper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CMapPtrToPtrWrapperTest, KeysAddedThroughAtAreIndexedOnceAndRemovedFromBoth)
{
    int items[4] = {};
    int data[2] = {};
    CMapPtrToPtrWrapper map;
    map.At(&items[1]) = &data[0];
    map.At(&items[1]) = &data[1];
    EXPECT_EQ(map.GetKeyIndex().size(), 1u);
    EXPECT_EQ(map.GetKeyIndex().at(&items[1]), &data[0]) << "the index value lags one store behind";
    void* value = nullptr;
    ASSERT_TRUE(map.Lookup(&items[1], value));
    EXPECT_EQ(value, &data[1]);

    EXPECT_TRUE(map.RemoveKey(&items[1]));
    EXPECT_TRUE(map.GetKeyIndex().empty());
    EXPECT_FALSE(map.Lookup(&items[1], value));
    EXPECT_FALSE(map.RemoveKey(&items[1]));
}

TEST(CMapPtrToPtrWrapperTest, TheIndexVisitsKeysInAscendingPointerOrder)
{
    int items[5] = {};
    int outside = 0;
    CMapPtrToPtrWrapper map;
    for (int i : {3, 0, 4, 1, 2})
        map.At(&items[i]) = nullptr;
    map.SetAt(&outside, nullptr);  // the base map's own store bypasses the index
    std::vector<void*> visited;
    for (const auto& entry : map.GetKeyIndex())
        visited.push_back(entry.first);
    EXPECT_EQ(visited, (std::vector<void*>{&items[0], &items[1], &items[2], &items[3], &items[4]}));
    EXPECT_EQ(map.GetCount(), 6);
}

}  // namespace
