#include "app/tables/OpenArchiveMap.h"

#include <gtest/gtest.h>

namespace {

ArchiveContentsTable* Contents(std::uintptr_t n)
{
    return reinterpret_cast<ArchiveContentsTable*>(n * 16);
}

TEST(OpenArchiveMap, ArchivesAreFoundByTheirExactKey)
{
    OpenArchiveMap map;
    EXPECT_TRUE(map.Add(L"/photos/Trip.zip", Contents(1)));
    EXPECT_FALSE(map.Add(L"/photos/Trip.zip", Contents(2)));  // the open table is kept
    EXPECT_TRUE(map.Add(L"/photos/trip.zip", Contents(3)));
    EXPECT_EQ(map.Find(L"/photos/Trip.zip"), Contents(1));
    EXPECT_EQ(map.Find(L"/photos/trip.zip"), Contents(3));
    EXPECT_EQ(map.Find(L"/photos/other.zip"), nullptr);
}

TEST(OpenArchiveMap, RemovingHandsTheTableBack)
{
    OpenArchiveMap map;
    map.Add(L"a", Contents(1));
    EXPECT_EQ(map.Remove(L"a"), Contents(1));
    EXPECT_EQ(map.Remove(L"a"), nullptr);
    EXPECT_EQ(map.Count(), 0u);
}

} // namespace
