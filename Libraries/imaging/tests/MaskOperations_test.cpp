#include "imaging/buffer/DIB.h"
#include "imaging/masks/MaskOperations.h"
#include "imaging/tests/DibTestSupport.h"

#include <tuple>
#include <vector>

using MaskOperationsTest = DibFactoryTest;

namespace {

CDIBPtr Mask(CDIBFactory& factory, LONG width, LONG height, BYTE value)
{
    CDIBPtr mask = factory.CreateGrey8(width, height, nullptr);
    for (LONG y = 0; y < height; ++y)
        std::memset(mask->GetRow(y), value, mask->GetStride());
    return mask;
}

CDIBPtr Pixels(CDIBFactory& factory, LONG width, LONG height, int bits, std::vector<int> pixel, bool grey16 = false)
{
    CDIBPtr dib = factory.GetDIB(width, height, bits, 0, nullptr, nullptr, grey16, 0);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x)
            for (size_t i = 0; i < pixel.size(); ++i)
                dib->GetRow(y)[x * pixel.size() + i] = static_cast<BYTE>(pixel[i]);
    return dib;
}

bool Same(const RECT& r, LONG left, LONG top, LONG right, LONG bottom)
{
    return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

} // namespace

TEST_F(MaskOperationsTest, IntersectAndCombine)
{
    const std::tuple<BYTE, BYTE, BYTE> cases[] = {{255, 255, 255}, {128, 255, 128}, {1, 1, 0}, {0, 200, 0}};
    for (const auto& [a, b, expected] : cases)
        EXPECT_EQ(IntersectMasks(Mask(*factory, 3, 2, a), Mask(*factory, 3, 2, b))->GetRow(1)[2], expected);
    // A 32-bit mask counts by its blue byte.
    EXPECT_EQ(IntersectMasks(Pixels(*factory, 3, 2, 32, {255, 0, 0, 0}), Mask(*factory, 3, 2, 255))->GetRow(0)[0],
              255);
    EXPECT_FALSE(IntersectMasks(Mask(*factory, 3, 2, 1), Mask(*factory, 2, 3, 1)));

    const CDIBPtr target = Mask(*factory, 3, 2, 100);
    target->GetRow(0)[1] = 250;
    ASSERT_TRUE(CombineMasksMax(target, Mask(*factory, 3, 2, 200)));
    EXPECT_EQ(target->GetRow(0)[0], 200);
    EXPECT_EQ(target->GetRow(0)[1], 250);
    EXPECT_FALSE(CombineMasksMax(target, Pixels(*factory, 3, 2, 24, {1, 2, 3})));
}

TEST_F(MaskOperationsTest, BoundsInPictureRows)
{
    EXPECT_TRUE(Same(GetMaskBounds(Pixels(*factory, 4, 3, 24, {1, 2, 3})), 0, 0, 4, 3));
    EXPECT_TRUE(Same(GetMaskBounds(Pixels(*factory, 4, 3, 32, {1, 2, 3, 255})), 0, 0, 3, 2));
    EXPECT_TRUE(Same(GetMaskBounds(Mask(*factory, 4, 3, 0)), 4, 3, 0, 0));
    EXPECT_TRUE(Same(GetMaskBounds(CDIBPtr()), 0, 0, 0, 0));
    // One set pixel in memory row 0 is the picture's bottom row.
    CDIBPtr mask = Mask(*factory, 4, 40, 0);
    mask->GetRow(0)[2] = 9;
    EXPECT_TRUE(Same(GetMaskBounds(mask), 2, 39, 2, 39));
    CDIBPtr deep = Pixels(*factory, 4, 3, 16, {0, 0}, true);
    deep->GetRow(2)[3] = 1;
    EXPECT_TRUE(Same(GetMaskBounds(deep), 1, 0, 1, 0));

    mask->GetRow(5)[1] = 128;
    mask->GetRow(6)[3] = 127;
    EXPECT_TRUE(Same(GetThresholdBounds(mask, 128), 1, 34, 1, 34));
    EXPECT_TRUE(Same(GetThresholdBounds(deep, 1), 0, 0, 0, 0));
}

TEST_F(MaskOperationsTest, MeansAndCounts)
{
    // Channels 100, 200, 301 (as 16-bit words) average to 200.
    const CDIBPtr deep = Pixels(*factory, 3, 2, 64, {100, 0, 200, 0, 0x2D, 1, 0, 0});
    EXPECT_EQ(GetMeanBrightness64(deep, CDIBPtr()), 200);
    CDIBPtr mask = Mask(*factory, 3, 2, 0);
    EXPECT_EQ(GetMeanBrightness64(deep, mask), 0);
    EXPECT_EQ(GetMeanBrightness64(deep, Mask(*factory, 2, 2, 1)), -1);
    EXPECT_EQ(GetMeanBrightness64(Pixels(*factory, 3, 2, 24, {1, 2, 3}), CDIBPtr()), -1);

    CDIBPtr rgb = Pixels(*factory, 3, 2, 24, {10, 20, 30});
    rgb->GetRow(0)[0] = 100;
    mask->GetRow(0)[0] = 1;
    EXPECT_EQ(GetMeanBrightness24(rgb, mask), 50);  // (100 + 20 + 30) / 3
    EXPECT_EQ(GetMeanBrightness24(rgb, CDIBPtr()), 25);  // (5 x 20 + 50) / 6
    EXPECT_EQ(GetAverageColor(Pixels(*factory, 3, 2, 24, {10, 20, 30})), 0x000A141Eu);
    EXPECT_EQ(GetAverageColor(Mask(*factory, 3, 2, 1)), 0u);

    EXPECT_EQ(CountMaskPixels(mask), 1);
    EXPECT_EQ(CountMaskPixels(rgb), -1);

    const CDIBPtr key = MakeColorKeyMask(Pixels(*factory, 3, 2, 24, {255, 0, 0}), 0x00FF0000);
    EXPECT_EQ(key->GetRow(1)[2], 0);
    EXPECT_EQ(MakeColorKeyMask(Pixels(*factory, 3, 2, 24, {255, 0, 1}), 0x00FF0000)->GetRow(1)[2], 255);
}

TEST_F(MaskOperationsTest, InvertAndCopyThrough)
{
    CDIBPtr mask = Mask(*factory, 3, 2, 0);
    mask->GetRow(1)[1] = 200;
    const CDIBPtr original = factory->CopyDIB(mask);
    ASSERT_TRUE(InvertMask(mask));
    EXPECT_EQ(mask->GetRow(1)[1], 55);
    EXPECT_EQ(mask->GetRow(0)[0], 255);
    ASSERT_TRUE(InvertMask(mask));
    EXPECT_TRUE(SameRows(mask, original));
    EXPECT_FALSE(InvertMask(Pixels(*factory, 3, 2, 24, {1, 2, 3})));

    const CDIBPtr deep = Pixels(*factory, 3, 2, 16, {0, 0}, true);
    CopyThroughMask(deep, Mask(*factory, 3, 2, 0x12), original);
    EXPECT_EQ(deep->GetRow(1)[3], 0x12);
    EXPECT_EQ(deep->GetRow(1)[2], 0);
    EXPECT_EQ(deep->GetRow(0)[1], 0);
    const CDIBPtr narrow = Mask(*factory, 3, 2, 7);
    CopyThroughMask(narrow, Pixels(*factory, 3, 2, 16, {0x34, 0x56}, true), original);
    EXPECT_EQ(narrow->GetRow(1)[1], 0x56);
    EXPECT_EQ(narrow->GetRow(1)[0], 7);
}
