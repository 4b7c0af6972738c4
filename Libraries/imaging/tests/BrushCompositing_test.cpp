#include "imaging/blend/BlendModes.h"
#include "imaging/brush/BrushEffect.h"
#include "imaging/brush/MaskedBrushComposite.h"
#include "imaging/composite/PixelCompositing.h"
#include "imaging/helpers/ImageCopy.h"
#include "imaging/pixels/Samples16.h"
#include "imaging/tests/DibTestSupport.h"
#include "imaging/tests/PixelTestSupport.h"

#include <gtest/gtest.h>

using BrushCompositingTest = DibFactoryTest;

namespace {

CDIBPtr Filled(CDIBFactory& factory, LONG width, LONG height, int bits, BYTE value)
{
    CDIBPtr dib = MakeCleared(factory, width, height, bits);
    for (LONG row = 0; row < height; ++row)
        std::memset(dib->GetRow(row), value, dib->GetStride());
    return dib;
}

} // namespace

TEST_F(BrushCompositingTest, EffectThroughMask)
{
    CDIBPtr target = Filled(*factory, 6, 4, 24, 7);
    CDIBPtr base = Filled(*factory, 6, 4, 24, 0);
    CDIBPtr effect = Filled(*factory, 6, 4, 24, 200);
    CDIBPtr mask = Filled(*factory, 6, 4, 8, 255);
    ForEachPixel(mask, [](BYTE* m, LONG x, LONG) { *m = x == 1 ? 128 : 255; });
    const RECT rect = {-3, 1, 3, 9};  // reaches outside on the left and below
    BrushCompositeParams params;
    params.rect = &rect;
    ASSERT_TRUE(CompositeEffectThroughMask(target, base, effect, mask, params));
    ForEachPixel(target, [](BYTE* p, LONG x, LONG y) {
        const int expected = y < 1 || x >= 3 ? 7 : x == 1 ? 100 : 200;  // mask 128 moves halfway, floored
        EXPECT_EQ(p[0], expected) << x << "," << y;
    });

    const RECT outside = {10, 10, 20, 20};
    params.rect = &outside;
    CDIBPtr before = factory->CopyDIB(target);
    EXPECT_TRUE(CompositeEffectThroughMask(target, base, effect, mask, params));
    EXPECT_TRUE(ImagesEqual(before, target));

    const RECT whole = {0, 0, 6, 4};
    params.rect = &whole;
    EXPECT_FALSE(CompositeEffectThroughMask(target, base, effect, Filled(*factory, 5, 4, 8, 255), params));
    EXPECT_TRUE(ImagesEqual(before, target));

    // RGB64 at full mask and opacity: coverage 65280 stops just short.
    CDIBPtr deepTarget = MakeCleared(*factory, 2, 2, 64);
    CDIBPtr deepBase = MakeCleared(*factory, 2, 2, 64);
    CDIBPtr deepEffect = Filled(*factory, 2, 2, 64, 0xFF);
    ASSERT_TRUE(CompositeEffectThroughMask(deepTarget, deepBase, deepEffect, Filled(*factory, 2, 2, 8, 255), params));
    EXPECT_EQ(Load16(PixelAt(deepTarget, 0, 0)), 65279);
}

TEST_F(BrushCompositingTest, FillOfPureRed)
{
    CDIBPtr target = MakeCleared(*factory, 3, 2, 24);
    CDIBPtr base = Filled(*factory, 3, 2, 24, 90);
    const RECT rect = {0, 0, 3, 2};
    BrushCompositeParams params;
    params.rect = &rect;
    FillColourThroughMask(target, base, 0x0000FF, Filled(*factory, 3, 2, 8, 255), params);
    ForEachPixel(target, [](BYTE* p, LONG, LONG) {
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[1], 0);
        EXPECT_EQ(p[2], 255);
    });
    // A mask that does not cover the rectangle leaves the target alone.
    CDIBPtr untouched = MakeCleared(*factory, 3, 2, 24);
    FillColourThroughMask(untouched, base, 0x0000FF, Filled(*factory, 2, 2, 8, 255), params);
    EXPECT_EQ(PixelAt(untouched, 0, 0)[2], 0);
}

TEST_F(BrushCompositingTest, BrushEffectPlacementOpacityAndSelection)
{
    CDIBPtr target = MakeCleared(*factory, 6, 5, 24);
    CDIBPtr effect = Filled(*factory, 6, 5, 24, 255);
    // A 4 x 4 stroke at (-2, -2): its bottom-right quarter lands on the
    // target's top-left corner.
    CDIBPtr stroke = MakeCleared(*factory, 4, 4, 8);
    ForEachPixel(stroke, [](BYTE* m, LONG x, LONG y) { *m = static_cast<BYTE>(50 + 10 * x + 40 * y); });
    CompositeParams params;
    params.x = -2;
    params.y = -2;
    ApplyBrushEffect(target, effect, stroke, params, CDIBPtr());
    ForEachPixel(target, [&](BYTE* p, LONG x, LONG y) {
        const int m = x < 2 && y < 2 ? 50 + 10 * (x + 2) + 40 * (y + 2) : 0;
        EXPECT_EQ(p[1], m == 255 ? 255 : (255 * m) >> 8) << x << "," << y;
    });

    // Opacity 50 with a full stroke: coverage 128. A selection of 0 protects.
    CDIBPtr half = MakeCleared(*factory, 4, 1, 24);
    CDIBPtr effect200 = Filled(*factory, 4, 1, 24, 200);
    CDIBPtr full = Filled(*factory, 4, 1, 8, 255);
    CDIBPtr selection = Filled(*factory, 4, 1, 8, 255);
    PixelAt(selection, 3, 0)[0] = 0;
    params = CompositeParams{};
    params.opacity = 50;
    ApplyBrushEffect(half, effect200, full, params, selection);
    EXPECT_EQ(PixelAt(half, 0, 0)[0], 100);
    EXPECT_EQ(PixelAt(half, 3, 0)[0], 0);

    // Opacity 100, normal, no selection: a full stroke copies the effect.
    params.opacity = 100;
    ApplyBrushEffect(half, effect200, full, params, CDIBPtr());
    EXPECT_EQ(PixelAt(half, 3, 0)[0], 200);

    // Nothing for a stroke outside and for deep targets.
    CDIBPtr before = factory->CopyDIB(half);
    params.x = 10;
    ApplyBrushEffect(half, effect200, full, params, CDIBPtr());
    EXPECT_TRUE(ImagesEqual(before, half));
    CDIBPtr deep = MakeCleared(*factory, 4, 1, 64);
    params.x = 0;
    ApplyBrushEffect(deep, Filled(*factory, 4, 1, 64, 0xFF), full, params, CDIBPtr());
    EXPECT_EQ(PixelAt(deep, 0, 0)[0], 0);
}
