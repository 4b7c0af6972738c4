#include "imaging/blend/BlendModes.h"
#include "imaging/composite/CompositeBuffers.h"
#include "imaging/composite/PixelCompositing.h"
#include "imaging/helpers/ImageCopy.h"
#include "imaging/pixels/Samples16.h"
#include "imaging/tests/DibTestSupport.h"
#include "imaging/tests/PixelTestSupport.h"

#include <gtest/gtest.h>

using CompositeBuffersTest = DibFactoryTest;

namespace {

// Source pixels tell where they came from: blue = 10 + x, green = 10 + y.
CDIBPtr NumberedSource(CDIBFactory& factory, LONG width, LONG height, int bits)
{
    CDIBPtr dib = MakeCleared(factory, width, height, bits);
    ForEachPixel(dib, [&](BYTE* p, LONG x, LONG y) {
        p[0] = static_cast<BYTE>(10 + x);
        p[1] = static_cast<BYTE>(10 + y);
        p[2] = 200;
        if (bits == 32)
            p[3] = 255;
    });
    return dib;
}

INT CancelAtOnce(void*, DWORD, DWORD) { return 0; }

struct ProgressLog {
    int calls = 0;
    DWORD lastDone = 0;
    DWORD total = 0;
};

INT CountProgress(void* context, DWORD done, DWORD total)
{
    auto* log = static_cast<ProgressLog*>(context);
    ++log->calls;
    log->lastDone = done;
    log->total = total;
    return 1;
}

} // namespace

TEST_F(CompositeBuffersTest, PlacementCompositesOnlyTheOverlapAtTheRightOffset)
{
    struct Case {
        int x, y;
        int opacity;
        int alphaMode;
    };
    // Negative offsets, partial overlap on the far side, a plain copy and
    // the per-pixel path (opacity 50), with and without alpha.
    const Case cases[] = {{-2, -1, 100, kAlphaColourOnly}, {5, 3, 100, kAlphaColourOnly},
                          {-2, 4, 50, kAlphaColourOnly},   {6, -3, 50, kAlphaAllChannels},
                          {-3, -2, 100, kAlphaComposite}};
    for (int bits : {24, 32}) {
        for (const Case& c : cases) {
            CDIBPtr destination = MakeCleared(*factory, 8, 6, bits);
            CDIBPtr source = NumberedSource(*factory, 4, 5, bits);
            CompositeParams params;
            params.x = c.x;
            params.y = c.y;
            params.opacity = c.opacity;
            params.alphaMode = c.alphaMode;
            ASSERT_TRUE(CompositeBuffers(destination, CDIBPtr(), source, CDIBPtr(), params, nullptr, nullptr));
            for (LONG y = 0; y < 6; ++y) {
                for (LONG x = 0; x < 8; ++x) {
                    const LONG sx = x - c.x, sy = y - c.y;
                    const bool inside = sx >= 0 && sx < 4 && sy >= 0 && sy < 5;
                    const int amount = c.opacity == 100 ? 256 : 127;  // 255 * 50 / 100 = 127
                    const auto moved = [&](int value) { return amount == 256 ? value : (amount * value) >> 8; };
                    const BYTE* p = PixelAt(destination, x, y);
                    EXPECT_EQ(p[0], inside ? moved(10 + sx) : 0) << bits << " bits, case x " << c.x << " at " << x << "," << y;
                    EXPECT_EQ(p[1], inside ? moved(10 + sy) : 0) << bits << " bits, case x " << c.x << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(CompositeBuffersTest, ClipRectangleLimitsTheCompositeAndOneOutsideDoesNothing)
{
    CDIBPtr destination = MakeCleared(*factory, 8, 6, 24);
    CDIBPtr source = NumberedSource(*factory, 8, 6, 24);
    const RECT outside = {20, 20, 30, 30};
    CompositeParams params;
    params.clip = &outside;
    EXPECT_TRUE(CompositeBuffers(destination, CDIBPtr(), source, CDIBPtr(), params, nullptr, nullptr));
    EXPECT_TRUE(ImagesEqual(destination, MakeCleared(*factory, 8, 6, 24)));

    const RECT clip = {2, 1, 5, 3};
    params.clip = &clip;
    EXPECT_TRUE(CompositeBuffers(destination, CDIBPtr(), source, CDIBPtr(), params, nullptr, nullptr));
    ForEachPixel(destination, [&](BYTE* p, LONG x, LONG y) {
        const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
        EXPECT_EQ(p[0], inside ? 10 + x : 0) << x << "," << y;
        EXPECT_EQ(p[1], inside ? 10 + y : 0) << x << "," << y;
    });
}

TEST_F(CompositeBuffersTest, MasksCombineIntoTheCoverage)
{
    CDIBPtr destination = MakeCleared(*factory, 4, 2, 24);
    CDIBPtr source = MakeCleared(*factory, 4, 2, 24);
    ForEachPixel(source, [](BYTE* p, LONG, LONG) { p[0] = p[1] = p[2] = 200; });
    CDIBPtr sourceMask = MakeCleared(*factory, 4, 2, 8);
    CDIBPtr destinationMask = MakeCleared(*factory, 4, 2, 8);
    ForEachPixel(sourceMask, [](BYTE* p, LONG x, LONG) { *p = x == 0 ? 0 : 255; });
    ForEachPixel(destinationMask, [](BYTE* p, LONG x, LONG) { *p = x == 3 ? 128 : 255; });
    CompositeParams params;
    ASSERT_TRUE(CompositeBuffers(destination, destinationMask, source, sourceMask, params, nullptr, nullptr));
    // Coverage (255 * 255) >> 8 = 254 moves 200 * 254 >> 8 = 198; the half
    // mask gives (255 * 128) >> 8 = 127 and 99.
    const int expected[] = {0, 198, 198, 99};
    ForEachPixel(destination, [&](BYTE* p, LONG x, LONG) { EXPECT_EQ(p[2], expected[x]) << x; });

    // Through the source mask alone at full opacity: the masked copy.
    CDIBPtr grey = MakeCleared(*factory, 4, 2, 8);
    CDIBPtr greySource = MakeCleared(*factory, 4, 2, 8);
    ForEachPixel(greySource, [](BYTE* p, LONG, LONG) { *p = 200; });
    ASSERT_TRUE(CompositeBuffers(grey, CDIBPtr(), greySource, sourceMask, params, nullptr, nullptr));
    ForEachPixel(grey, [&](BYTE* p, LONG x, LONG) { EXPECT_EQ(*p, x == 0 ? 0 : 200) << x; });
}

TEST_F(CompositeBuffersTest, RefusalsCancellationAndProgress)
{
    CDIBPtr deep = MakeCleared(*factory, 4, 30, 16, true);
    CDIBPtr deepSource = MakeCleared(*factory, 4, 30, 16, true);
    ForEachPixel(deepSource, [](BYTE* p, LONG, LONG) { p[0] = 0x00; p[1] = 0x80; });
    CDIBPtr mask8 = MakeCleared(*factory, 4, 30, 8);
    ForEachPixel(mask8, [](BYTE* p, LONG, LONG) { *p = 255; });
    CompositeParams params;
    EXPECT_FALSE(CompositeBuffers(deep, CDIBPtr(), deepSource, mask8, params, nullptr, nullptr));
    EXPECT_FALSE(CompositeBuffers(deep, CDIBPtr(), MakeCleared(*factory, 4, 30, 24), CDIBPtr(), params, nullptr, nullptr));
    EXPECT_FALSE(CompositeBuffers(CDIBPtr(), CDIBPtr(), deepSource, CDIBPtr(), params, nullptr, nullptr));
    EXPECT_FALSE(CompositeBuffers(MakeCleared(*factory, 4, 2, 24), MakeCleared(*factory, 3, 2, 8),
                                  MakeCleared(*factory, 4, 2, 24), CDIBPtr(), params, nullptr, nullptr));

    // The new-buffer form widens the mask and leaves the destination alone.
    CDIBPtr result = CompositeToNewBuffer(deep, CDIBPtr(), deepSource, mask8, params, nullptr, nullptr);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetPixelFormat(), deep->GetPixelFormat());
    EXPECT_EQ(Load16(result->GetRow(0)), 32640);  // the widened mask is 255 * 256: lerp16(0, 32768, 65280)
    EXPECT_EQ(deep->GetRow(0)[1], 0);

    // Progress every tenth row of the 30; a zero answer cancels.
    params.opacity = 50;
    ProgressLog log;
    EXPECT_TRUE(CompositeBuffers(deep, CDIBPtr(), deepSource, CDIBPtr(), params, CountProgress, &log));
    EXPECT_GE(log.calls, 1);
    EXPECT_EQ(log.lastDone % 10, 0u);
    EXPECT_EQ(log.total, 30u);
    int dummy = 0;
    EXPECT_FALSE(CompositeBuffers(deep, CDIBPtr(), deepSource, CDIBPtr(), params, CancelAtOnce, &dummy));
    EXPECT_FALSE(CompositeToNewBuffer(deep, CDIBPtr(), deepSource, CDIBPtr(), params, CancelAtOnce, &dummy));
}

TEST_F(CompositeBuffersTest, PackedPixelsCopyOnlyWhereAMaskAllows)
{
    for (int bits : {1, 4}) {
        CDIBPtr destination = MakeCleared(*factory, 16, 2, bits);
        CDIBPtr source = MakeCleared(*factory, 16, 2, bits);
        for (LONG row = 0; row < 2; ++row)
            std::memset(source->GetRow(row), 0xFF, source->GetStride());
        CompositeParams params;
        EXPECT_TRUE(CompositeBuffers(destination, CDIBPtr(), source, CDIBPtr(), params, nullptr, nullptr));
        EXPECT_EQ(destination->GetRow(0)[0], 0) << bits;
        CDIBPtr mask = MakeCleared(*factory, 16, 2, 8);
        mask->GetRow(1)[1] = 1;  // picture row 0, column 1
        EXPECT_TRUE(CompositeBuffers(destination, CDIBPtr(), source, mask, params, nullptr, nullptr));
        EXPECT_EQ(destination->GetRow(1)[0], bits == 1 ? 0x40 : 0x0F) << bits;
        EXPECT_EQ(destination->GetRow(0)[0], 0) << bits;
    }
}

TEST_F(CompositeBuffersTest, AlphaOnlyAtFullOpacityLeavesTheColours)
{
    CDIBPtr destination = MakeCleared(*factory, 3, 2, 32);
    ForEachPixel(destination, [](BYTE* p, LONG, LONG) { p[0] = 1; p[1] = 2; p[2] = 3; p[3] = 4; });
    CDIBPtr source = MakeCleared(*factory, 3, 2, 32);
    ForEachPixel(source, [](BYTE* p, LONG, LONG) { p[0] = 100; p[1] = 100; p[2] = 100; p[3] = 200; });
    CompositeParams params;
    params.alphaMode = kAlphaOnly;
    ASSERT_TRUE(CompositeBuffers(destination, CDIBPtr(), source, CDIBPtr(), params, nullptr, nullptr));
    ForEachPixel(destination, [](BYTE* p, LONG, LONG) {
        EXPECT_EQ(p[0], 1);
        EXPECT_EQ(p[3], 200);
    });
}

TEST_F(CompositeBuffersTest, DissolveRepeatsItsPatternAndOverDestinationAlpha)
{
    CDIBPtr source = MakeCleared(*factory, 64, 64, 24);
    ForEachPixel(source, [](BYTE* p, LONG, LONG) { p[0] = p[1] = p[2] = 255; });
    CompositeParams params;
    params.blendMode = kBlendDissolve;
    params.opacity = 50;
    CDIBPtr first = MakeCleared(*factory, 64, 64, 24);
    CDIBPtr second = MakeCleared(*factory, 64, 64, 24);
    ASSERT_TRUE(CompositeBuffers(first, CDIBPtr(), source, CDIBPtr(), params, nullptr, nullptr));
    ASSERT_TRUE(CompositeBuffers(second, CDIBPtr(), source, CDIBPtr(), params, nullptr, nullptr));
    EXPECT_TRUE(ImagesEqual(first, second));
    int taken = 0;
    ForEachPixel(first, [&](BYTE* p, LONG, LONG) { taken += p[0] == 255; });
    EXPECT_GT(taken, 64 * 64 / 3);
    EXPECT_LT(taken, 64 * 64 * 2 / 3);

    // Normal mode at full opacity lays a half-transparent source over an
    // opaque destination by the source alpha.
    CDIBPtr over = MakeCleared(*factory, 2, 1, 32);
    ForEachPixel(over, [](BYTE* p, LONG, LONG) { p[2] = 200; p[3] = 255; });
    CDIBPtr half = MakeCleared(*factory, 2, 1, 32);
    ForEachPixel(half, [](BYTE* p, LONG, LONG) { p[0] = 100; p[3] = 128; });
    CompositeParams layer;
    layer.alphaMode = kAlphaComposite;
    ASSERT_TRUE(CompositeBuffers(over, CDIBPtr(), half, CDIBPtr(), layer, nullptr, nullptr));
    EXPECT_EQ(PixelAt(over, 0, 0)[0], 50);  // 100 * 128 / 255, truncated
    EXPECT_EQ(PixelAt(over, 0, 0)[2], 99);  // 200 * 127 / 255, truncated
    EXPECT_EQ(PixelAt(over, 0, 0)[3], 255);
}
