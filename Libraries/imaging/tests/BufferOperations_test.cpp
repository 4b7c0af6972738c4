#include "imaging/buffer/DIB.h"
#include "imaging/helpers/ImageCopy.h"
#include "imaging/operations/AlphaTests.h"
#include "imaging/operations/LinearGradientMask.h"
#include "imaging/operations/ReliefImage.h"
#include "imaging/operations/TurnAndFlip.h"
#include "imaging/tests/DibTestSupport.h"
#include "imaging/tests/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using BufferOperationsTest = DibFactoryTest;

namespace {

INT CancelAtOnce(void*, DWORD, DWORD) { return 0; }

// Pixel (x, y) of a 1-bit buffer in picture coordinates.
int Bit(const CDIBPtr& dib, LONG x, LONG y)
{
    return (dib->GetRow(dib->GetHeight() - 1 - y)[x / 8] >> (7 - x % 8)) & 1;
}

} // namespace

TEST_F(BufferOperationsTest, QuarterTurnsAreClockwiseAndNormalised)
{
    // 3 x 2, blue byte = 10 * y + x.
    CDIBPtr source = MakeCleared(*factory, 3, 2, 24);
    ForEachPixel(source, [](BYTE* p, LONG x, LONG y) { p[0] = static_cast<BYTE>(10 * y + x); });
    CDIBPtr turned = RotateDIB(source, 90, nullptr, nullptr, 0.0, 1.0);
    ASSERT_TRUE(turned);
    ASSERT_EQ(turned->GetWidth(), 2);
    ASSERT_EQ(turned->GetHeight(), 3);
    // The source's left column (0, 10) becomes the top row, read right to left.
    EXPECT_EQ(PixelAt(turned, 0, 0)[0], 10);
    EXPECT_EQ(PixelAt(turned, 1, 0)[0], 0);
    EXPECT_EQ(PixelAt(turned, 0, 2)[0], 12);

    EXPECT_TRUE(ImagesEqual(RotateDIB(source, -90, nullptr, nullptr, 0, 1), RotateDIB(source, 270, nullptr, nullptr, 0, 1)));
    EXPECT_TRUE(ImagesEqual(RotateDIB(turned, 270, nullptr, nullptr, 0, 1), source));
    EXPECT_TRUE(ImagesEqual(RotateDIB(source, 360, nullptr, nullptr, 0, 1), source));
    EXPECT_FALSE(RotateDIB(source, 45, nullptr, nullptr, 0, 1));
    EXPECT_FALSE(RotateDIB(source, 90, CancelAtOnce, nullptr, 0, 1));
    EXPECT_FALSE(RotateDIB(CDIBPtr(), 90, nullptr, nullptr, 0, 1));

    CDIBPtr half = RotateDIB(source, 180, nullptr, nullptr, 0, 1);
    EXPECT_TRUE(ImagesEqual(half, FlipDIB(source, true, true, nullptr, nullptr, 0, 1)));
}

TEST_F(BufferOperationsTest, FlipsOfPackedAndWidePixels)
{
    CDIBPtr bits = MakeCleared(*factory, 10, 2, 1);
    bits->GetRow(1)[0] = 0x80;  // picture (0, 0)
    CDIBPtr mirrored = FlipDIB(bits, true, false, nullptr, nullptr, 0, 1);
    ASSERT_TRUE(mirrored);
    EXPECT_EQ(Bit(mirrored, 9, 0), 1);
    EXPECT_EQ(Bit(mirrored, 0, 0), 0);
    CDIBPtr upside = FlipDIB(bits, false, true, nullptr, nullptr, 0, 1);
    EXPECT_EQ(Bit(upside, 0, 1), 1);

    CDIBPtr deep = MakeCleared(*factory, 3, 1, 64);
    PixelAt(deep, 0, 0)[7] = 0xAB;
    CDIBPtr flipped = FlipDIB(deep, true, false, nullptr, nullptr, 0, 1);
    EXPECT_EQ(PixelAt(flipped, 2, 0)[7], 0xAB);
}

TEST_F(BufferOperationsTest, AlphaTests)
{
    CDIBPtr rgba = MakeCleared(*factory, 5, 4, 32);
    EXPECT_TRUE(IsFullyTransparent(rgba));
    EXPECT_FALSE(IsFullyOpaque(rgba));
    PixelAt(rgba, 3, 2)[3] = 1;
    EXPECT_FALSE(IsFullyTransparent(rgba));
    ForEachPixel(rgba, [](BYTE* p, LONG, LONG) { p[3] = 255; });
    EXPECT_TRUE(IsFullyOpaque(rgba));
    CDIBPtr deep = MakeCleared(*factory, 2, 2, 64);
    ForEachPixel(deep, [](BYTE* p, LONG, LONG) { p[6] = p[7] = 0xFF; });
    EXPECT_TRUE(IsFullyOpaque(deep));
    PixelAt(deep, 1, 1)[6] = 0xFE;
    EXPECT_FALSE(IsFullyOpaque(deep));
    EXPECT_FALSE(IsFullyTransparent(MakeCleared(*factory, 2, 2, 24)));
    EXPECT_FALSE(IsFullyOpaque(MakeCleared(*factory, 2, 2, 24)));
}

TEST_F(BufferOperationsTest, ReliefShiftsEveryChannelAroundNinetyEight)
{
    CDIBPtr image = MakeCleared(*factory, 3, 1, 24);
    ForEachPixel(image, [](BYTE* p, LONG, LONG) { p[0] = 50; p[1] = 150; p[2] = 250; });
    CDIBPtr relief = MakeCleared(*factory, 3, 1, 8);
    const BYTE levels[3] = {98, 0, 255};
    ForEachPixel(relief, [&](BYTE* p, LONG x, LONG) { *p = levels[x]; });
    ASSERT_TRUE(AddReliefImage(image, relief));
    const BYTE* p = PixelAt(image, 0, 0);
    EXPECT_EQ(p[0], 50);
    EXPECT_EQ(p[2], 250);
    p = PixelAt(image, 1, 0);
    EXPECT_EQ(p[0], 0);   // 50 - 98, clamped
    EXPECT_EQ(p[1], 52);  // 150 - 98
    p = PixelAt(image, 2, 0);
    EXPECT_EQ(p[0], 207);  // 50 + 157
    EXPECT_EQ(p[2], 255);
    EXPECT_FALSE(AddReliefImage(image, MakeCleared(*factory, 2, 1, 8)));
}

TEST_F(BufferOperationsTest, LinearGradientMaskBands)
{
    // Start at column 10, end at column 30 of row 5, in memory rows.
    CDIBPtr mask = MakeLinearGradientMask(SIZE{40, 8}, POINT{10, 5}, POINT{30, 5}, nullptr, nullptr);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetBitCount(), 8);
    for (LONG row = 0; row < 8; ++row) {
        const BYTE* m = mask->GetRow(row);
        EXPECT_EQ(m[30], 255) << row;  // on the end line
        EXPECT_EQ(m[35], 255) << row;  // beyond it
        EXPECT_EQ(m[5], 0) << row;     // beyond the start line
        EXPECT_LE(m[11], 3) << row;    // about 1.7 next to the start
        EXPECT_NEAR(m[20], 255.0 * std::exp(-5.0 * 0.25), 1.0) << row;
        for (LONG x = 11; x < 30; ++x)
            EXPECT_LE(m[x - 1], m[x] + 1) << "rises towards the end, at " << x;
    }
    EXPECT_FALSE(MakeLinearGradientMask(SIZE{40, 8}, POINT{3, 3}, POINT{3, 3}, nullptr, nullptr));
    EXPECT_FALSE(MakeLinearGradientMask(SIZE{40, 8}, POINT{0, 0}, POINT{9, 9}, CancelAtOnce, nullptr));
}
