#include "globalmem/GlobalMemory.h"

#include "platform/LastError.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(GlobalMemory, FixedBlocksAreTheirOwnPointer)
{
    HGLOBAL block = GlobalAlloc(GPTR, 64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalLock(block), block);
    EXPECT_EQ(GlobalSize(block), 64u);
    const auto* bytes = static_cast<const BYTE*>(block);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(GlobalHandle(block), block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, MoveableBlocksCountTheirLocks)
{
    HGLOBAL block = GlobalAlloc(GHND, 16);
    ASSERT_NE(block, nullptr);
    void* memory = GlobalLock(block);
    ASSERT_NE(memory, nullptr);
    EXPECT_NE(memory, block);
    EXPECT_EQ(GlobalLock(block), memory);
    EXPECT_EQ(GlobalFlags(block), 2u);
    EXPECT_EQ(GlobalHandle(memory), block);
    EXPECT_TRUE(GlobalUnlock(block));  // still locked once
    SetLastError(123);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, ReallocationKeepsContentsAndMoveableHandles)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), "abcd", 4);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalReAlloc(block, 4096, GMEM_ZEROINIT), block);
    EXPECT_EQ(GlobalSize(block), 4096u);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    EXPECT_EQ(std::memcmp(bytes, "abcd", 4), 0);
    EXPECT_EQ(bytes[4095], 0);
    // Locked and not allowed to move: growing fails and leaves it alone.
    EXPECT_EQ(GlobalReAlloc(block, 1 << 20, 0), nullptr);
    EXPECT_EQ(GlobalSize(block), 4096u);
    GlobalUnlock(block);
    GlobalFree(block);

    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 8);
    std::memcpy(fixed, "12345678", 8);
    EXPECT_EQ(GlobalReAlloc(fixed, 1 << 16, 0), nullptr);  // a fixed block moves only when allowed
    HGLOBAL moved = GlobalReAlloc(fixed, 1 << 16, GMEM_MOVEABLE);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(std::memcmp(moved, "12345678", 8), 0);
    if (moved != fixed) {
        EXPECT_EQ(GlobalSize(fixed), 0u);  // the old address is no block any more
    }
    GlobalFree(moved);
}

TEST(GlobalMemory, BadAndFreedHandlesAreRefusedNotFollowed)
{
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 32);
    HGLOBAL moveable = GlobalAlloc(GMEM_MOVEABLE, 32);
    ASSERT_EQ(GlobalFree(fixed), nullptr);
    ASSERT_EQ(GlobalFree(moveable), nullptr);
    std::vector<BYTE> stack(64, 0xAB);
    const HGLOBAL bad[] = {fixed, moveable, nullptr, stack.data() + 32, reinterpret_cast<HGLOBAL>(0x14)};
    for (HGLOBAL handle : bad) {
        SetLastError(0);
        EXPECT_EQ(GlobalFree(handle), handle);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(GlobalLock(handle), nullptr);
        EXPECT_FALSE(GlobalUnlock(handle));
        EXPECT_EQ(GlobalSize(handle), 0u);
        EXPECT_EQ(GlobalReAlloc(handle, 8, GMEM_MOVEABLE), nullptr);
        EXPECT_EQ(GlobalFlags(handle), GMEM_INVALID_HANDLE);
    }
    EXPECT_EQ(GlobalHandle(stack.data()), nullptr);
    EXPECT_EQ(GlobalAlloc(0x1000, 8), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(GlobalMemory, ZeroBytesAndHugeSizes)
{
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalSize(empty), 0u);
    GlobalFree(empty);
    SetLastError(0);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, SIZE_MAX - 8), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
}
