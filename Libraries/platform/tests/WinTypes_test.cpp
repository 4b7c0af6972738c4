#include "platform/WinTypes.h"

#include <gtest/gtest.h>

// Records that cross a module boundary or are stored in files rely on these sizes.
TEST(WinTypes, SizesAreThoseOf64BitWindows)
{
    EXPECT_EQ(sizeof(DWORD), 4u);
    EXPECT_EQ(sizeof(LONG), 4u);
    EXPECT_EQ(sizeof(BOOL), 4u);
    EXPECT_EQ(sizeof(WORD), 2u);
    EXPECT_EQ(sizeof(ULONG_PTR), 8u);
    EXPECT_EQ(sizeof(HANDLE), 8u);
}
