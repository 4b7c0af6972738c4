#include "platform/PackedDib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<BYTE> Block(LONG width, LONG height, WORD bits, DWORD compression, SIZE_T tail, DWORD used = 0)
{
    BITMAPINFOHEADER h{40, width, height, 1, bits, compression, 0, 0, 0, used, 0};
    std::vector<BYTE> bytes(40 + tail);
    std::memcpy(bytes.data(), &h, sizeof h);
    return bytes;
}

} // namespace

TEST(PackedDibTest, LayoutOfTablesMasksAndRows)
{
    struct Case {
        const char* name;
        std::vector<BYTE> block;
        SIZE_T bitsOffset;
        SIZE_T stride;
    };
    const Case cases[] = {
        {"8 bits, full table", Block(3, 2, 8, BI_RGB, 1024 + 8), 40 + 1024, 4},
        {"8 bits, two entries", Block(3, 2, 8, BI_RGB, 8 + 8, 2), 48, 4},
        {"16 bits with masks", Block(3, -2, 16, BI_BITFIELDS, 12 + 16), 52, 8},
        {"24 bits", Block(5, 2, 24, BI_RGB, 32), 40, 16},
        {"24 bits with a table", Block(5, 2, 24, BI_RGB, 8 + 32, 2), 48, 16},
        {"aligned 32 bits", Block(3, 2, 32, BI_ALIGNED32, 32), 40, 16},
        {"plain 32 bits", Block(3, 2, 32, BI_RGB, 24), 40, 12},
        {"64 bits", Block(3, 2, 64, BI_DEEPCOLOR, 48), 40, 24},
    };
    for (const Case& c : cases) {
        PackedDibLayout layout;
        ASSERT_TRUE(CheckPackedDib(c.block.data(), c.block.size(), &layout)) << c.name;
        EXPECT_EQ(layout.bitsOffset, c.bitsOffset) << c.name;
        EXPECT_EQ(layout.stride, c.stride) << c.name;
        EXPECT_EQ(layout.rows, 2u) << c.name;
        EXPECT_EQ(layout.bitsOffset + layout.bitsBytes, c.block.size()) << c.name;
        EXPECT_FALSE(CheckPackedDib(c.block.data(), c.block.size() - 1, nullptr)) << c.name << ", one byte short";
    }
}

TEST(PackedDibTest, RefusesHeadersThatCannotBeRead)
{
    struct Case {
        const char* name;
        std::vector<BYTE> block;
    };
    const Case cases[] = {
        {"2 bits", Block(4, 1, 2, BI_RGB, 64)},
        {"zero width", Block(0, 1, 24, BI_RGB, 64)},
        {"zero height", Block(4, 0, 24, BI_RGB, 64)},
        {"lowest height", Block(4, INT32_MIN, 24, BI_RGB, 64)},
        {"table beyond 256", Block(4, 1, 8, BI_RGB, 2048, 257)},
        {"row overflowing", Block(0x7FFFFFFF, 1, 64, BI_RGB, 64)},
        {"unknown compression", Block(4, 1, 24, 77, 64)},
        {"run-length bits beyond the block", [] {
             auto b = Block(4, 1, 8, BI_RLE8, 1024 + 4);
             reinterpret_cast<BITMAPINFOHEADER*>(b.data())->biSizeImage = 5;
             return b;
         }()},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(CheckPackedDib(c.block.data(), c.block.size(), nullptr)) << c.name;
    EXPECT_FALSE(CheckPackedDib(nullptr, 100, nullptr));
}
