// The filters behind the image view's display looks.
#include "imaging/buffer/DIB.h"
#include "imaging/filters/looks/ChannelMixer.h"
#include "imaging/filters/looks/ChannelMixerParams.h"
#include "imaging/filters/looks/Colorize.h"
#include "imaging/filters/looks/ColorizeParams.h"
#include "imaging/filters/looks/Convolve.h"
#include "imaging/filters/looks/ConvolveParams.h"
#include "imaging/filters/looks/Lomo.h"
#include "imaging/filters/looks/LomoParams.h"
#include "imaging/filters/looks/Negative.h"
#include "imaging/filters/looks/NegativeParams.h"
#include "imaging/filters/looks/Orton.h"
#include "imaging/filters/looks/OrtonParams.h"
#include "imaging/filters/looks/UnsharpMask.h"
#include "imaging/filters/looks/UnsharpMaskParams.h"
#include "imaging/hsl/HslConversion.h"
#include "imaging/tests/DibTestSupport.h"
#include "imaging/tests/Rgb24TestPictures.h"

#include <functional>
#include <memory>

namespace {

class DisplayLookTest : public DibFactoryTest {
protected:
    // A 24-bit picture whose pixel (x, y) (memory rows) is colour(x, y) as
    // blue, green, red.
    CDIBPtr Rgb(LONG width, LONG height, const std::function<std::array<BYTE, 3>(LONG, LONG)>& colour)
    {
        return MakeRgb24Picture(*factory, width, height, colour);
    }
    CDIBPtr Flat(BYTE value, LONG size = 9)
    {
        return Rgb(size, size, [value](LONG, LONG) { return std::array<BYTE, 3>{value, value, value}; });
    }
    // Left half dark, right half bright.
    CDIBPtr Step(BYTE dark = 60, BYTE bright = 180)
    {
        return Rgb(12, 6, [=](LONG x, LONG) {
            const BYTE v = x < 6 ? dark : bright;
            return std::array<BYTE, 3>{v, v, v};
        });
    }
    static BYTE At(const CDIBPtr& dib, LONG x, LONG y, int channel = 0) { return dib->GetRow(y)[x * 3 + channel]; }
    static bool AllEqual(const CDIBPtr& dib, BYTE value)
    {
        for (LONG y = 0; y < dib->GetHeight(); ++y)
            for (LONG i = 0; i < dib->GetWidth() * 3; ++i)
                if (dib->GetRow(y)[i] != value)
                    return false;
        return true;
    }
};

CConvolveParams SharpenEdgesKernel()
{
    CConvolveParams params;
    params.Matrix = {0, -1, 0, -1, 8, -1, 0, -1, 0};
    params.DivisionFactor = 1;
    params.Bias = 0;
    params.RestoreEdges = 1;
    return params;
}

} // namespace

TEST_F(DisplayLookTest, ChannelMixerMixesByTheRecordsWeights)
{
    struct Case {
        BYTE r, g, b;
        INT red, blue, green, brightness;
        BYTE grey;
    } cases[] = {
        {200, 100, 50, 30, 11, 59, 0, 125},   // 60 + 59 + 5.5 rounds up
        {255, 255, 255, 30, 11, 59, 0, 255},
        {0, 0, 0, 30, 11, 59, -20, 0},        // clamped below
        {255, 255, 255, 100, 100, 100, 0, 255},  // clamped above
        {10, 20, 30, 0, 100, 0, 5, 35},       // the second weight is blue's
    };
    for (const Case& c : cases) {
        CDIBPtr source = Rgb(2, 2, [&](LONG, LONG) { return std::array<BYTE, 3>{c.b, c.g, c.r}; });
        CChannelMixerParams params;
        params.Red = c.red;
        params.Blue = c.blue;
        params.Green = c.green;
        params.Brightness = c.brightness;
        CChannelMixer filter;
        CDIBPtr result;
        ASSERT_TRUE(filter.Run(result, source, params));
        EXPECT_TRUE(AllEqual(result, c.grey)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(At(source, 0, 0, 2), c.r) << "the source is never changed";
    }
}

TEST_F(DisplayLookTest, NegativeComplementsPixelsOrPaletteEntries)
{
    CDIBPtr colour = Rgb(3, 2, [](LONG x, LONG y) { return std::array<BYTE, 3>{BYTE(x), BYTE(100 + y), 255}; });
    CNegative negative;
    CDIBPtr result;
    ASSERT_TRUE(negative.Run(result, colour, CNegativeParams()));
    EXPECT_EQ(At(result, 2, 1, 0), 253);
    EXPECT_EQ(At(result, 2, 1, 1), 154);
    EXPECT_EQ(At(result, 2, 1, 2), 0);

    RGBQUAD table[2] = {{10, 20, 30, 0}, {200, 210, 220, 0}};
    CDIBPtr indexed = factory->GetDIB(4, 1, 8, 2, table, nullptr, false, 0);
    indexed->GetRow(0)[0] = 1;
    indexed->GetRow(0)[1] = 0;
    CNegative paletteNegative;
    ASSERT_TRUE(paletteNegative.Run(result, indexed, CNegativeParams()));
    EXPECT_EQ(result->GetBitCount(), 8);
    EXPECT_EQ(result->GetRow(0)[0], 1) << "indices stay";
    EXPECT_EQ(result->GetColorTable()[1].rgbBlue, 55);
    EXPECT_EQ(result->GetColorTable()[0].rgbRed, 225);
    EXPECT_EQ(indexed->GetColorTable()[0].rgbRed, 30) << "the source's palette is untouched";
}

TEST_F(DisplayLookTest, ColorizeGivesTheHueAndSaturationAtEachPixelsLuma)
{
    CDIBPtr source = Rgb(2, 1, [](LONG x, LONG) {
        return x == 0 ? std::array<BYTE, 3>{0, 0, 255} : std::array<BYTE, 3>{128, 128, 128};
    });
    CColorize filter;
    CDIBPtr result;
    ASSERT_TRUE(filter.Run(result, source, CColorizeParams()));
    for (LONG x = 0; x < 2; ++x) {
        const int luma = x == 0 ? (299 * 255 + 500) / 1000 : 128;
        BYTE r = 0, g = 0, b = 0;
        HslToRgb(0.08f, 0.24f, luma / 256.0f, &r, &g, &b);
        EXPECT_EQ(At(result, x, 0, 0), b) << x;
        EXPECT_EQ(At(result, x, 0, 1), g) << x;
        EXPECT_EQ(At(result, x, 0, 2), r) << x;
    }
    EXPECT_GT(At(result, 1, 0, 2), At(result, 1, 0, 0)) << "a warm tint";
}

TEST_F(DisplayLookTest, SharpeningKeepsFlatAreasAndSteepensEdges)
{
    // The sharpening kernels sum to more than 1: a flat picture must keep
    // its brightness, and both sides of a step must overshoot.
    CConvolveParams convolve = SharpenEdgesKernel();
    CUnsharpMaskParams unsharp;
    unsharp.Amount = 40;
    unsharp.Radius = 1.0f;
    unsharp.Threshold = 10;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CImageFilter>()> make;
        const CFilterParams* params;
    } cases[] = {
        {"convolve", [] { return std::make_unique<CConvolve>(); }, &convolve},
        {"unsharp", [] { return std::make_unique<CUnsharpMask>(); }, &unsharp},
    };
    for (const Case& c : cases) {
        CDIBPtr result;
        ASSERT_TRUE(c.make()->Run(result, Flat(97), *c.params)) << c.name;
        EXPECT_TRUE(AllEqual(result, 97)) << c.name;
        ASSERT_TRUE(c.make()->Run(result, Step(), *c.params)) << c.name;
        EXPECT_LT(At(result, 5, 3), 60) << c.name;
        EXPECT_GT(At(result, 6, 3), 180) << c.name;
        EXPECT_EQ(At(result, 1, 3), 60) << c.name << ": far from the edge nothing changes";
    }
}

TEST_F(DisplayLookTest, ConvolutionRestoresTheBorderWhenAsked)
{
    CDIBPtr source = Step();
    CConvolveParams params = SharpenEdgesKernel();
    CConvolve filter;
    CDIBPtr result;
    ASSERT_TRUE(filter.Run(result, source, params));
    // The top and bottom rows cross the step too, but keep their pixels.
    EXPECT_EQ(At(result, 5, 0), 60);
    EXPECT_EQ(At(result, 6, 5), 180);
    EXPECT_LT(At(result, 5, 1), 60);
}

TEST_F(DisplayLookTest, UnsharpThresholdLeavesSmallDifferencesAlone)
{
    CUnsharpMaskParams params;
    params.Amount = 40;
    params.Radius = 1.0f;
    params.Threshold = 10;
    CUnsharpMask filter;
    CDIBPtr result;
    ASSERT_TRUE(filter.Run(result, Step(100, 106), params));
    EXPECT_EQ(At(result, 5, 3), 100);
    EXPECT_EQ(At(result, 6, 3), 106);
}

TEST_F(DisplayLookTest, GlowAndToyCameraLooks)
{
    CDIBPtr result;
    COrton orton;
    ASSERT_TRUE(orton.Run(result, Flat(128), COrtonParams()));
    EXPECT_GT(At(result, 4, 4), 128) << "mid-tones glow brighter";
    ASSERT_TRUE(orton.Run(result, Flat(0), COrtonParams()));
    EXPECT_TRUE(AllEqual(result, 0));

    CLomo lomo;
    ASSERT_TRUE(lomo.Run(result, Flat(128, 21), CLomoParams()));
    EXPECT_LT(At(result, 0, 0, 2), At(result, 10, 10, 2)) << "darker corners";
    EXPECT_GT(At(result, 10, 10, 0), At(result, 10, 10, 2) - 10) << "blue lifted relative to red at the middle";
    CLomoParams plain;
    plain.ColorDistotion = 0;
    plain.Vignetting = 0;
    CDIBPtr source = Step();
    ASSERT_TRUE(lomo.Run(result, source, plain));
    EXPECT_TRUE(SameRows(result, source)) << "no distortion and no vignetting change nothing";
}

TEST_F(DisplayLookTest, ACancelledRunGivesNoResult)
{
    auto stop = [](void*, DWORD, DWORD) -> INT { return 0; };
    CConvolveParams convolve = SharpenEdgesKernel();
    CUnsharpMaskParams unsharp;
    COrtonParams orton;
    CLomoParams lomo;
    CChannelMixerParams mixer;
    CColorizeParams colorize;
    CNegativeParams negative;
    std::pair<std::unique_ptr<CImageFilter>, CFilterParams*> runs[] = {
        {std::make_unique<CConvolve>(), &convolve}, {std::make_unique<CUnsharpMask>(), &unsharp},
        {std::make_unique<COrton>(), &orton},       {std::make_unique<CLomo>(), &lomo},
        {std::make_unique<CChannelMixer>(), &mixer}, {std::make_unique<CColorize>(), &colorize},
        {std::make_unique<CNegative>(), &negative},
    };
    int index = 0;
    for (auto& [filter, params] : runs) {
        params->Progress = stop;
        CDIBPtr result;
        EXPECT_FALSE(filter->Run(result, Step(), *params)) << index;
        EXPECT_FALSE(result) << index;
        ++index;
    }
}

TEST_F(DisplayLookTest, OtherFormatsAreConvertedFirst)
{
    CDIBPtr grey = factory->CreateGrey8(4, 4, nullptr);
    for (LONG y = 0; y < 4; ++y)
        std::fill_n(grey->GetRow(y), 4, BYTE(77));
    CChannelMixer mixer;
    CDIBPtr result;
    ASSERT_TRUE(mixer.Run(result, grey, CChannelMixerParams()));
    EXPECT_EQ(result->GetBitCount(), 24);
    EXPECT_TRUE(AllEqual(result, 77));
}
