#include "imaging/composite/PasteBuffer.h"
#include "imaging/helpers/ImageCopy.h"
#include "imaging/tests/DibTestSupport.h"
#include "imaging/tests/PixelTestSupport.h"

#include <gtest/gtest.h>

using PasteBufferTest = DibFactoryTest;

namespace {

// Every byte of the buffer set from its picture position.
CDIBPtr Numbered(CDIBFactory& factory, LONG width, LONG height, int bits, int seed)
{
    CDIBPtr dib = MakeCleared(factory, width, height, bits);
    for (LONG row = 0; row < height; ++row)
        for (SIZE_T k = 0; k < dib->GetStride(); ++k)
            dib->GetRow(row)[k] = static_cast<BYTE>(seed + 16 * (height - 1 - row) + k);
    return dib;
}

} // namespace

TEST_F(PasteBufferTest, NegativePlacementWritesTheSourcesHiddenCorner)
{
    for (int bits : {8, 24, 32, 64}) {
        CDIBPtr destination = MakeCleared(*factory, 10, 10, bits);
        CDIBPtr source = Numbered(*factory, 10, 10, bits, 1);
        PasteBufferAt(destination, source, (static_cast<ULONGLONG>(static_cast<DWORD>(-5)) << 32) | static_cast<DWORD>(-5));
        const int bytes = bits / 8;
        for (LONG y = 0; y < 10; ++y) {
            for (LONG x = 0; x < 10; ++x) {
                const bool written = x < 5 && y < 5;
                for (int b = 0; b < bytes; ++b) {
                    const BYTE expected = written ? PixelAt(source, x + 5, y + 5)[b] : 0;
                    ASSERT_EQ(PixelAt(destination, x, y)[b], expected) << bits << " bits at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(PasteBufferTest, FullSizePasteReplacesEveryPixelForEveryBitCount)
{
    for (int bits : {1, 4, 8, 16, 24, 32, 64}) {
        CDIBPtr destination = MakeCleared(*factory, 13, 3, bits);
        CDIBPtr source = Numbered(*factory, 13, 3, bits, 7);
        PasteRows(destination, source, PastePlacement{0, 0, 13});
        EXPECT_TRUE(ImagesEqual(destination, source)) << bits;

        CDIBPtr untouched = MakeCleared(*factory, 13, 3, bits);
        PasteRows(untouched, source, PastePlacement{13, 0, 26});
        PasteRows(untouched, source, PastePlacement{0, 3, 13});
        PasteRows(untouched, source, PastePlacement{-14, 0, -1});
        EXPECT_TRUE(ImagesEqual(untouched, MakeCleared(*factory, 13, 3, bits))) << bits;
    }
}

TEST_F(PasteBufferTest, PackedPixelsAtAnOffset)
{
    // One row of 1-bit pixels: 8 set pixels pasted at x = 3 and at x = -6.
    CDIBPtr destination = MakeCleared(*factory, 16, 1, 1);
    CDIBPtr source = MakeCleared(*factory, 8, 1, 1);
    source->GetRow(0)[0] = 0xFF;
    PasteRows(destination, source, PastePlacement{3, 0, 11});
    EXPECT_EQ(destination->GetRow(0)[0], 0x1F);
    EXPECT_EQ(destination->GetRow(0)[1], 0xE0);
    source->GetRow(0)[0] = 0x03;  // only the last two pixels set
    CDIBPtr left = MakeCleared(*factory, 16, 1, 1);
    PasteRows(left, source, PastePlacement{-6, 0, 2});
    EXPECT_EQ(left->GetRow(0)[0], 0xC0);

    CDIBPtr nibbles = MakeCleared(*factory, 6, 1, 4);
    CDIBPtr piece = MakeCleared(*factory, 2, 1, 4);
    piece->GetRow(0)[0] = 0xAB;
    PasteRows(nibbles, piece, PastePlacement{1, 0, 3});
    EXPECT_EQ(nibbles->GetRow(0)[0], 0x0A);
    EXPECT_EQ(nibbles->GetRow(0)[1], 0xB0);
}

TEST_F(PasteBufferTest, PasteBufferConvertsTheSourceIntoACopy)
{
    CDIBPtr destination = MakeCleared(*factory, 4, 4, 32);
    CDIBPtr source = MakeCleared(*factory, 2, 2, 24);
    ForEachPixel(source, [](BYTE* p, LONG, LONG) { p[0] = 10; p[1] = 20; p[2] = 30; });
    CDIBPtr result = PasteBuffer(destination, source, PastePlacement{1, 1, 3});
    ASSERT_TRUE(result);
    EXPECT_FALSE(result == destination);
    ForEachPixel(result, [](BYTE* p, LONG x, LONG y) {
        const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
        EXPECT_EQ(p[2], inside ? 30 : 0);
        EXPECT_EQ(p[3], inside ? 255 : 0);  // the conversion makes the pasted pixels opaque
    });
    EXPECT_EQ(PixelAt(destination, 1, 1)[2], 0);
    EXPECT_FALSE(PasteBuffer(CDIBPtr(), source, PastePlacement{}));
}
