#include "imaging/alpha/AlphaOperations.h"
#include "imaging/buffer/DIB.h"
#include "imaging/tests/DibTestSupport.h"

#include <vector>

using AlphaOperationsTest = DibFactoryTest;

namespace {

// A width x 2 image of one pixel value (bytes as given, repeated).
CDIBPtr Solid(CDIBFactory& factory, int bits, std::vector<int> pixel, LONG width = 3, bool grey16 = false)
{
    CDIBPtr dib = bits == 8 ? factory.CreateGrey8(width, 2, nullptr)
                            : factory.GetDIB(width, 2, bits, 0, nullptr, nullptr, grey16, 0);
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < width; ++x)
            for (size_t i = 0; i < pixel.size(); ++i)
                dib->GetRow(y)[x * pixel.size() + i] = static_cast<BYTE>(pixel[i]);
    return dib;
}

WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

} // namespace

TEST_F(AlphaOperationsTest, PremultiplyRoundTripLosesPrecision)
{
    const CDIBPtr image = Solid(*factory, 32, {200, 100, 50, 128});
    const CDIBPtr pre = PremultiplyAlpha(image);
    const BYTE expected[4] = {100, 50, 25, 128};
    EXPECT_EQ(std::memcmp(pre->GetRow(1) + 4, expected, 4), 0);
    const CDIBPtr back = UnpremultiplyAlpha(pre);
    const BYTE roundTrip[4] = {199, 99, 49, 128};
    EXPECT_EQ(std::memcmp(back->GetRow(1) + 4, roundTrip, 4), 0);
    EXPECT_EQ(UnpremultiplyAlpha(Solid(*factory, 32, {200, 100, 50, 0}))->GetRow(0)[0], 0);
    EXPECT_FALSE(PremultiplyAlpha(Solid(*factory, 24, {1, 2, 3})));
}

// A 64-bit colour above its alpha stops at full scale instead of wrapping
// round to a dark value.
TEST_F(AlphaOperationsTest, DeepUnpremultiplyClampsAtFullScale)
{
    // red 40000, green 10000, blue 0, alpha 20000
    const CDIBPtr image = Solid(*factory, 64, {0x40, 0x9C, 0x10, 0x27, 0, 0, 0x20, 0x4E});
    const CDIBPtr back = UnpremultiplyAlpha(image);
    const BYTE* p = back->GetRow(0);
    EXPECT_EQ(Word(p), 65535);
    EXPECT_NEAR(Word(p + 2), 32767, 1);
    EXPECT_EQ(Word(p + 4), 0);
    EXPECT_EQ(Word(p + 6), 20000);
    const CDIBPtr pre = PremultiplyAlpha(Solid(*factory, 64, {0xFF, 0xFF, 0, 0x80, 0, 0, 0, 0x80}));
    EXPECT_NEAR(Word(pre->GetRow(1)), 32768, 1);
}

TEST_F(AlphaOperationsTest, ConstantAlphaAndGreyPlanes)
{
    const CDIBPtr rgba = Solid(*factory, 32, {1, 2, 3, 4});
    ASSERT_TRUE(SetConstantAlpha(rgba, 1.5f));
    EXPECT_EQ(rgba->GetRow(1)[7], 255);
    ASSERT_TRUE(SetConstantAlpha(rgba, -0.2f));
    EXPECT_EQ(rgba->GetRow(1)[7], 0);
    const CDIBPtr deep = Solid(*factory, 64, {0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(SetConstantAlpha(deep, 1.5f));
    EXPECT_EQ(Word(deep->GetRow(0) + 6), 65535);
    EXPECT_FALSE(SetConstantAlpha(Solid(*factory, 24, {1, 2, 3}), 1.0f));

    ASSERT_TRUE(SetAlphaFromGrey(Solid(*factory, 16, {0xFF, 0xFF}, 3, true), rgba));
    EXPECT_EQ(rgba->GetRow(0)[3], 255);
    ASSERT_TRUE(SetAlphaFromGrey(Solid(*factory, 8, {255}), deep));
    EXPECT_EQ(Word(deep->GetRow(1) + 14), 65535);
    EXPECT_FALSE(SetAlphaFromGrey(Solid(*factory, 8, {255}, 4), deep));

    const CDIBPtr alpha = ExtractAlphaChannel(Solid(*factory, 32, {1, 2, 3, 77}));
    EXPECT_EQ(alpha->GetPixelFormat(), PixelFormatGrey8);
    EXPECT_EQ(alpha->GetRow(1)[2], 77);
    const CDIBPtr alpha16 = ExtractAlphaChannel(Solid(*factory, 64, {0, 0, 0, 0, 0, 0, 0x34, 0x12}));
    EXPECT_EQ(alpha16->GetPixelFormat(), PixelFormatGrey16);
    EXPECT_EQ(Word(alpha16->GetRow(0) + 4), 0x1234);

    const CDIBPtr target = Solid(*factory, 32, {9, 9, 9, 9});
    ASSERT_TRUE(CopyAlphaChannel(Solid(*factory, 32, {1, 2, 3, 200}), target));
    EXPECT_EQ(target->GetRow(1)[11], 200);
    EXPECT_EQ(target->GetRow(1)[10], 9);
    EXPECT_FALSE(CopyAlphaChannel(Solid(*factory, 64, {0, 0, 0, 0, 0, 0, 0, 0}), target));
}

TEST_F(AlphaOperationsTest, MasksScaleAndSplitAlpha)
{
    const CDIBPtr half = Solid(*factory, 8, {128});
    const CDIBPtr masked = ApplyMaskToAlpha(Solid(*factory, 32, {1, 2, 3, 255}), half);
    EXPECT_EQ(masked->GetRow(0)[3], 128);
    EXPECT_EQ(masked->GetRow(0)[0], 1);
    EXPECT_EQ(ApplyMaskToAlpha(Solid(*factory, 8, {200}), Solid(*factory, 8, {255}))->GetRow(1)[1], 200);
    EXPECT_FALSE(ApplyMaskToAlpha(Solid(*factory, 24, {1, 2, 3}), half));
    EXPECT_FALSE(ApplyMaskToAlpha(Solid(*factory, 32, {1, 2, 3, 255}, 4), half));

    const CDIBPtr image = Solid(*factory, 32, {10, 20, 30, 255});
    const CDIBPtr part = SplitByMask(image, Solid(*factory, 8, {255}));
    EXPECT_EQ(part->GetRow(0)[3], 255);
    EXPECT_EQ(part->GetRow(0)[2], 30);
    EXPECT_EQ(image->GetRow(0)[3], 0);
    const CDIBPtr kept = Solid(*factory, 64, {0, 1, 0, 2, 0, 3, 0xFF, 0xFF});
    const CDIBPtr none = SplitByMask(kept, Solid(*factory, 8, {0}));
    EXPECT_EQ(Word(none->GetRow(1) + 6), 0);
    EXPECT_EQ(Word(kept->GetRow(1) + 6), 65535);

    const CDIBPtr grey = Solid(*factory, 16, {0x34, 0x12}, 3, true);
    CDIBPtr mask = Solid(*factory, 8, {0});
    mask->GetRow(0)[1] = 1;
    const CDIBPtr cut = SplitGreyByMask(grey, mask, 0x107);
    EXPECT_EQ(Word(cut->GetRow(0) + 2), 0x1234);
    EXPECT_EQ(Word(cut->GetRow(0)), 0);
    EXPECT_EQ(Word(grey->GetRow(0) + 2), 0x0700);
    EXPECT_EQ(Word(grey->GetRow(0)), 0x1234);
}

TEST_F(AlphaOperationsTest, FlattenOnColor)
{
    const CDIBPtr clear = FlattenOnColor(Solid(*factory, 32, {1, 2, 3, 0}), 0x00112233);
    const BYTE background[3] = {0x11, 0x22, 0x33};
    EXPECT_EQ(std::memcmp(clear->GetRow(0), background, 3), 0);
    const CDIBPtr opaque = FlattenOnColor(Solid(*factory, 32, {200, 100, 50, 255}), 0);
    const BYTE pixel[3] = {200, 100, 50};
    EXPECT_EQ(std::memcmp(opaque->GetRow(1) + 3, pixel, 3), 0);
    EXPECT_FALSE(FlattenOnColor(Solid(*factory, 24, {1, 2, 3}), 0));
}
