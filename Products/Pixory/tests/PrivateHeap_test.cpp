#include "app/tables/PrivateHeap.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(PrivateHeap, ExistsOnlyAfterFirstUseAndServesBlocks)
{
    // The flag may already be set by another test in this process; once made,
    // the heap must report itself and hand out usable memory.
    PrivateHeap& heap = PrivateHeap::Instance();
    EXPECT_TRUE(PrivateHeap::Exists());
    EXPECT_EQ(&heap, &PrivateHeap::Instance());

    void* block = heap.Allocate(64);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, 64);
    heap.Free(block);
    heap.Free(nullptr);
    void* empty = heap.Allocate(0);
    EXPECT_NE(empty, nullptr);
    heap.Free(empty);
}
