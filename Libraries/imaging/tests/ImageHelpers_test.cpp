#include "imaging/buffer/DIB.h"
#include "imaging/helpers/ImageCopy.h"
#include "imaging/helpers/ImageFill.h"
#include "imaging/helpers/NumericHelpers.h"
#include "imaging/tests/DibTestSupport.h"

#include <cfenv>
#include <cmath>

using ImageHelpersTest = DibFactoryTest;

TEST_F(ImageHelpersTest, FillReachesEveryPixelInEachDepth)
{
    CDIBPtr rgba = factory->GetDIB(3, 40, 32, 0, nullptr, nullptr, false, 0);
    ASSERT_TRUE(FillImage(rgba, 0x00336699, 0x8000));
    const BYTE expected[4] = {0x33, 0x66, 0x99, 0x80};
    for (LONG y = 0; y < 40; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(std::memcmp(rgba->GetRow(y) + 4 * x, expected, 4), 0) << x << "," << y;

    CDIBPtr deep = factory->GetDIB(5, 64, 64, 0, nullptr, nullptr, false, 0);
    ASSERT_TRUE(FillImage(deep, 0x000080FF, 0x1234));
    for (LONG y : {0, 31, 63}) {
        const WORD* p = reinterpret_cast<const WORD*>(deep->GetRow(y)) + 4 * 4;
        EXPECT_EQ(p[0], 65535);
        EXPECT_EQ(p[1], 32896);
        EXPECT_EQ(p[2], 0);
        EXPECT_EQ(p[3], 0x1234);
    }
    EXPECT_EQ(PackRGB64(0x000080FF, 7), 0x0007'0000'8080'FFFFull);

    CDIBPtr grey16 = factory->GetDIB(2, 2, 16, 0, nullptr, nullptr, true, 0);
    ASSERT_TRUE(FillImage(grey16, 0x00000010, 0));
    EXPECT_EQ(reinterpret_cast<const WORD*>(grey16->GetRow(1))[1], 0x1010);
    CDIBPtr rgb = factory->GetDIB(2, 2, 24, 0, nullptr, nullptr, false, 0);
    ASSERT_TRUE(FillImage(rgb, 0x00010203, 0));
    EXPECT_EQ(rgb->GetRow(1)[3], 0x01);
    EXPECT_EQ(rgb->GetRow(1)[5], 0x03);

    EXPECT_FALSE(FillImage(CDIBPtr(), 0, 0));
    EXPECT_FALSE(FillImage(factory->GetDIB(8, 2, 1, 0, nullptr, nullptr, false, 0), 0, 0));
}

TEST_F(ImageHelpersTest, CopiesStayInsideBothImages)
{
    CDIBPtr source = factory->GetDIB(5, 40, 24, 0, nullptr, nullptr, false, 0);
    FillPattern(source);
    CDIBPtr target = factory->GetDIB(5, 40, 24, 0, nullptr, nullptr, false, 0);
    ASSERT_TRUE(CopyPixels(source, target));
    EXPECT_TRUE(ImagesEqual(source, target));
    EXPECT_FALSE(CopyPixels(source, factory->GetDIB(5, 39, 24, 0, nullptr, nullptr, false, 0)));
    EXPECT_FALSE(CopyPixels(source, factory->GetDIB(5, 40, 32, 0, nullptr, nullptr, false, 0)));

    CDIBPtr band = factory->GetDIB(5, 4, 24, 0, nullptr, nullptr, false, 0);
    ASSERT_TRUE(CopyRowBand(source, band, 1, 3, 10));
    EXPECT_EQ(std::memcmp(band->GetRow(1), source->GetRow(10), 15), 0);
    EXPECT_EQ(std::memcmp(band->GetRow(2), source->GetRow(11), 15), 0);
    EXPECT_TRUE(CopyRowBand(source, band, 3, 3, 0)) << "an empty band";
    EXPECT_FALSE(CopyRowBand(source, band, 0, 5, 0)) << "past the target";
    EXPECT_FALSE(CopyRowBand(band, source, 0, 5, 0)) << "past the source";
    EXPECT_FALSE(CopyRowBand(source, band, -1, 2, 0));

    // A wider source copies only what the narrower target rows hold.
    CDIBPtr wide = factory->GetDIB(50, 4, 24, 0, nullptr, nullptr, false, 0);
    FillPattern(wide);
    ASSERT_TRUE(CopyRowBand(wide, band, 0, 4, 0));
    EXPECT_EQ(std::memcmp(band->GetRow(3), wide->GetRow(3), band->GetStride()), 0);
}

TEST_F(ImageHelpersTest, PasteAndCutSkipWhatLiesOutside)
{
    CDIBPtr image = factory->GetDIB(4, 4, 24, 0, nullptr, nullptr, false, 0);
    FillImage(image, 0, 0);
    CDIBPtr piece = factory->GetDIB(3, 3, 24, 0, nullptr, nullptr, false, 0);
    FillImage(piece, 0x00FFFFFF, 0);
    ASSERT_TRUE(PasteRGB24(piece, image, RECT{2, 5, 5, 2}));  // columns 2..4, memory rows 2..4
    EXPECT_EQ(image->GetRow(2)[6], 0xFF);
    EXPECT_EQ(image->GetRow(3)[9], 0xFF);
    EXPECT_EQ(image->GetRow(1)[6], 0) << "below the rectangle";
    EXPECT_EQ(image->GetRow(2)[5], 0) << "left of the rectangle";

    CDIBPtr cut = factory->GetDIB(3, 3, 24, 0, nullptr, nullptr, false, 0);
    FillImage(cut, 0x00010101, 0);
    ASSERT_TRUE(CutRGB24(image, cut, RECT{-1, 2, 2, -1}));
    EXPECT_EQ(cut->GetRow(1)[3], 0) << "image (0, 0)";
    EXPECT_EQ(cut->GetRow(0)[0], 1) << "outside the image: left as it was";
    EXPECT_FALSE(PasteRGB24(factory->GetDIB(3, 3, 8, 0, nullptr, nullptr, false, 0), image, RECT{0, 1, 1, 0}));
}

TEST_F(ImageHelpersTest, ComparisonIgnoresRowPadding)
{
    CDIBPtr a = factory->GetDIB(5, 3, 24, 0, nullptr, nullptr, false, 0);
    CDIBPtr b = factory->GetDIB(5, 3, 24, 0, nullptr, nullptr, false, 0);
    FillPattern(a, 1);
    FillPattern(b, 2);
    for (LONG y = 0; y < 3; ++y)
        std::memcpy(b->GetRow(y), a->GetRow(y), 15);
    EXPECT_TRUE(ImagesEqual(a, b));
    b->GetRow(2)[14] ^= 1;
    EXPECT_FALSE(ImagesEqual(a, b));
    EXPECT_FALSE(ImagesEqual(a, factory->GetDIB(5, 3, 32, 0, nullptr, nullptr, false, 0)));
    EXPECT_FALSE(ImagesEqual(a, CDIBPtr()));
}

TEST(NumericHelpersTest, CpuFeaturesSliderAndBlends)
{
    EXPECT_FALSE(HasCpuFeature(13));
    EXPECT_FALSE(HasCpuFeature(-1));
    EXPECT_TRUE(HasCpuFeature(2)) << "every x86-64 processor has SSE2";
    EXPECT_TRUE(HasCpuFeature(12));

    EXPECT_EQ(MapSliderToSize(0.25, 1000), 100);
    EXPECT_EQ(MapSliderToSize(0.25, 200), 50);
    EXPECT_EQ(MapSliderToSize(0, 1000), 0);
    EXPECT_EQ(MapSliderToSize(1.0, 1000), 1000);
    EXPECT_EQ(MapSliderToSize(7.0, 1000), 1000) << "clamped to 100 percent";

    std::fesetround(FE_TONEAREST);
    int r = 255, g = 255, b = 255;
    BlendClippingIndicator(&r, &g, &b, 255, 0, 255);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    r = 90, g = 0, b = 150;
    BlendClippingIndicator(&r, &g, &b, 255, 0, 255);
    EXPECT_EQ(r, 60);
    EXPECT_EQ(g, 85);
    EXPECT_EQ(b, 100);

    BYTE out8 = 0;
    Lerp8(&out8, 0, 200, 128);
    EXPECT_EQ(out8, 100);
    WORD out16 = 0;
    Lerp16(&out16, 65535, 0, 32768);
    EXPECT_EQ(out16, 32767);
    WORD value = 1000;
    Lerp16InPlace(&value, 0, 65536);
    EXPECT_EQ(value, 0);
}

TEST(NumericHelpersTest, GaussianSamples)
{
    float samples[11];
    FillGaussianSamples(5.0f, 0.5f, 2.0f, 1.5f, samples, 11);
    for (int i = 0; i < 11; ++i) {
        const double x = i - 5.0;
        EXPECT_NEAR(samples[i], 0.5 + 2.0 * std::exp(-x * x / (2 * 1.5 * 1.5)), 1e-5) << i;
    }
    EXPECT_FLOAT_EQ(samples[5], 2.5f);
}
