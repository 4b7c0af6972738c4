#include "imaging/buffer/DIB.h"
#include "imaging/histogram/HistogramCounts.h"
#include "imaging/levels/ClipPoints.h"
#include "imaging/levels/ExposureCurve.h"
#include "imaging/levels/ToneLevels.h"
#include "imaging/tests/DibTestSupport.h"

#include <cmath>
#include <vector>

using ToneLevelsTest = DibFactoryTest;

namespace {

INT CancelAtFirst(void*, DWORD, DWORD) { return 0; }

void SetPixel(const CDIBPtr& dib, LONG x, LONG y, std::initializer_list<int> samples)
{
    BYTE* row = dib->GetRow(y);
    int c = 0;
    for (int v : samples) {
        if (dib->GetBitCount() == 64 || dib->GetBitCount() == 16) {
            const WORD w = static_cast<WORD>(v);
            std::memcpy(row + (static_cast<SIZE_T>(x) * (dib->GetBitCount() / 16) + c) * 2, &w, 2);
        } else {
            row[static_cast<SIZE_T>(x) * (dib->GetBitCount() / 8) + c] = static_cast<BYTE>(v);
        }
        ++c;
    }
}

} // namespace

TEST(ClipPointsTest, PointsOfOneHistogram)
{
    std::vector<DWORD> h(256, 0);
    h[100] = 50;
    const ClipPoint point = FindClipPoint(h.data(), 256, 0, 0);
    EXPECT_EQ(point.black, 101);
    EXPECT_EQ(point.white, 99);
    const DWORD* three[3] = {h.data(), h.data(), h.data()};
    ClipPoint out[3];
    ClipPointsFromHistograms(three, 256, 0, 0, out);
    EXPECT_EQ(out[0].white, 102);
    EXPECT_EQ(out[2].black, 101);

    // With a count: up to that many pixels may lie beyond each point.
    h.assign(256, 0);
    h[10] = 3, h[20] = 10, h[200] = 10, h[250] = 3;
    const ClipPoint tolerant = FindClipPoint(h.data(), 256, 3, 3);
    EXPECT_EQ(tolerant.black, 21);
    EXPECT_EQ(tolerant.white, 199);
    // Nothing qualifies: black past the end, white before the start.
    const ClipPoint none = FindClipPoint(h.data(), 256, 1000, 1000);
    EXPECT_EQ(none.black, 256);
    EXPECT_EQ(none.white, -1);
}

TEST(ClipPointsTest, ExposureCurve)
{
    for (double x : {0.0, 0.1, 0.5, 0.9, 1.0})
        EXPECT_NEAR(ExposureCurve(x, 1.0), x, 1e-12) << x;
    EXPECT_GT(ExposureCurve(0.5, 2.0), 0.5);
    EXPECT_LT(ExposureCurve(0.5, 0.5), 0.5);
    // b^(x^p) in the formula, evaluated directly.
    const double x = 0.3, k = 1.7, b = 500, p = 3;
    const double direct = std::cbrt(std::log(1 + (std::pow(b, x * x * x) - 1) * k * k * k) / std::log(b));
    EXPECT_NEAR(ExposureCurveWith(x, k, b, p), direct, 1e-12);
}

TEST_F(ToneLevelsTest, ChannelLuminanceGreyAndOwnClipPoints)
{
    CDIBPtr rgb = factory->GetDIB(4, 1, 24, 0, nullptr, nullptr, false, 0);
    SetPixel(rgb, 0, 0, {10, 20, 30});
    SetPixel(rgb, 1, 0, {10, 20, 30});
    SetPixel(rgb, 2, 0, {200, 210, 220});
    SetPixel(rgb, 3, 0, {200, 210, 220});
    ImageHistogram record;
    ASSERT_TRUE(ComputeColorHistogram(rgb, record.counts[0].data(), record.counts[1].data(), record.counts[2].data(),
                                      record.counts[3].data()));
    ClipPoint channels[3];
    ASSERT_TRUE(FindChannelClipPoints(rgb, channels, record, 0, 0, nullptr, nullptr));
    EXPECT_EQ(channels[0].black, 31);  // red
    EXPECT_EQ(channels[0].white, 219);
    EXPECT_EQ(channels[2].black, 11);  // blue
    ClipPoint luminance;
    ASSERT_TRUE(FindLuminanceClipPoints(rgb, &luminance, record, 0, 0, nullptr, nullptr));
    EXPECT_LT(luminance.black, luminance.white);
    ClipPoint grey;
    ASSERT_TRUE(FindGreyClipPoints(rgb, &grey, 0, 0, nullptr, nullptr));
    EXPECT_EQ(grey.black, luminance.black);
    ToneLevels r, g, b;
    ASSERT_TRUE(FindOwnChannelClipPoints(rgb, &r, &g, &b, 0, 0, nullptr, nullptr));
    EXPECT_EQ(g.BlackPoint, 21);
    EXPECT_EQ(g.WhitePoint, 209);

    // 16-bit grey: the white point widened to 16 bits, black in 8-bit units.
    CDIBPtr grey16 = factory->GetDIB(2, 1, 16, 0, nullptr, nullptr, true, 0);
    SetPixel(grey16, 0, 0, {0x1000, 0xC000});
    ASSERT_TRUE(FindGreyClipPoints(grey16, &grey, 0, 0, nullptr, nullptr));
    EXPECT_EQ(grey.black, 0x11);
    EXPECT_EQ(grey.white, 0xBF * 256);

    CDIBPtr bits = factory->GetDIB(8, 1, 1, 0, nullptr, nullptr, false, 0);
    EXPECT_FALSE(FindChannelClipPoints(bits, channels, record, 0, 0, nullptr, nullptr));
    EXPECT_FALSE(FindGreyClipPoints(bits, &grey, 0, 0, nullptr, nullptr));
}

TEST_F(ToneLevelsTest, ReferenceColorsAreTheMeansOfTheExtremeBins)
{
    CDIBPtr rgb = factory->GetDIB(4, 1, 24, 0, nullptr, nullptr, false, 0);
    SetPixel(rgb, 0, 0, {1, 2, 3});    // sum 6
    SetPixel(rgb, 1, 0, {3, 2, 1});    // sum 6
    SetPixel(rgb, 2, 0, {90, 90, 91}); // sum 271
    SetPixel(rgb, 3, 0, {250, 251, 252});
    ReferenceColors colours;
    ASSERT_TRUE(FindReferenceColors(rgb->GetHeader(), rgb->GetPixels(), &colours, 0, 0));
    EXPECT_EQ(colours.darkBlue, 2);
    EXPECT_EQ(colours.darkRed, 2);
    EXPECT_EQ(colours.brightRed, 252);
    EXPECT_EQ(colours.brightBlue, 250);
    // 25 % (one pixel) may lie beyond: the next bins are taken.
    ASSERT_TRUE(FindReferenceColors(rgb->GetHeader(), rgb->GetPixels(), &colours, 25, 25));
    EXPECT_EQ(colours.darkGreen, 90);
    EXPECT_EQ(colours.brightRed, 91);
    EXPECT_FALSE(FindReferenceColors(rgb->GetHeader(), nullptr, &colours, 0, 0));
}

TEST_F(ToneLevelsTest, AutoExposureBringsTheBrightestTenthPercentToWhite)
{
    for (int level : {255, 127, 40}) {
        SCOPED_TRACE(level);
        // 1000 pixels, 10 of them (1 %) at the level, the rest at 5.
        CDIBPtr grey = factory->CreateGrey8(100, 10, nullptr);
        for (LONG y = 0; y < 10; ++y)
            std::memset(grey->GetRow(y), 5, 100);
        std::memset(grey->GetRow(0), level, 10);
        double exposure = -1;
        ASSERT_TRUE(FindAutoExposure(grey, &exposure));
        // The largest level with more than 0.1 % above it is one below.
        const double g = (level - 1) / 256.0;
        const double linear = g >= 0.04045 ? std::pow((g + 0.055) / 1.055, 2.4) : g / 12.92;
        EXPECT_NEAR(exposure, std::log2(1 / linear), 1e-9);
    }
    CDIBPtr half = factory->CreateGrey8(100, 10, nullptr);
    for (LONG y = 0; y < 10; ++y)
        std::memset(half->GetRow(y), 128, 100);
    double exposure = 0;
    ASSERT_TRUE(FindAutoExposure(half, &exposure));
    EXPECT_NEAR(exposure, 2.2, 0.1);
    CDIBPtr black = factory->CreateGrey8(10, 10, nullptr);
    for (LONG y = 0; y < 10; ++y)
        std::memset(black->GetRow(y), 0, 10);
    EXPECT_FALSE(FindAutoExposure(black, &exposure)) << "no level to bring up";
}

TEST_F(ToneLevelsTest, NeutralLevelsReproduceEveryFormat)
{
    for (int bits : {8, 16, 24, 32, 64}) {
        SCOPED_TRACE(bits);
        const bool grey16 = bits == 16;
        // Rows without padding, which the operation does not write.
        CDIBPtr source = bits == 8 ? factory->CreateGrey8(8, 3, nullptr)
                                   : factory->GetDIB(8, 3, bits, 0, nullptr, nullptr, grey16, 0);
        FillPattern(source, bits);
        CDIBPtr result = bits == 8 ? factory->CreateGrey8(8, 3, nullptr)
                                   : factory->GetDIB(8, 3, bits, 0, nullptr, nullptr, grey16, 0);
        ToneLevels neutral;
        neutral.WhitePoint = bits == 16 || bits == 64 ? 65535 : 255;
        ASSERT_TRUE(ApplyToneLevels(source, result, neutral, nullptr, nullptr, true));
        EXPECT_TRUE(SameRows(source, result));
    }
}

TEST_F(ToneLevelsTest, FillLightLiftsMidTonesAndSaturation)
{
    CDIBPtr source = factory->GetDIB(2, 1, 24, 0, nullptr, nullptr, false, 0);
    SetPixel(source, 0, 0, {128, 128, 128});
    SetPixel(source, 1, 0, {60, 100, 140});
    CDIBPtr result = factory->GetDIB(2, 1, 24, 0, nullptr, nullptr, false, 0);
    ToneLevels levels;
    levels.FillLight = 0.5;
    ASSERT_TRUE(ApplyToneLevels(source, result, levels, nullptr, nullptr, false));
    // The curve in double precision: e = 6, then the integer saturation
    // step with s = 1.2.
    auto curve = [](int v) { return static_cast<int>(std::trunc(std::log(v / 255.0 * 5 + 1) / std::log(6.0) * 255 + 0.5)); };
    const int wb = static_cast<int>(-0.2 * 21), wg = static_cast<int>(-0.2 * 156), wr = static_cast<int>(-0.2 * 79);
    const BYTE* pixels = result->GetRow(0);
    for (int p = 0; p < 2; ++p) {
        const BYTE* in = source->GetRow(0) + 3 * p;
        const int b = curve(in[0]), g = curve(in[1]), r = curve(in[2]);
        const int a = (wb * b + wg * g + wr * r + 127) >> 8;
        for (int c = 0; c < 3; ++c) {
            const int mapped = c == 0 ? b : c == 1 ? g : r;
            const int expected = std::clamp(static_cast<int>(mapped * 1.2 + a + 0.5), 0, 255);
            EXPECT_EQ(pixels[3 * p + c], expected) << "pixel " << p << " channel " << c;
        }
    }
    EXPECT_GT(pixels[0], 170) << "mid grey lifted";
    EXPECT_GT(pixels[5] - pixels[3], 140 - 60) << "colour spread widened";
}

TEST_F(ToneLevelsTest, ClipWarningMarksOnlyWhatTheCurveClipped)
{
    CDIBPtr source = factory->GetDIB(3, 1, 24, 0, nullptr, nullptr, false, 0);
    SetPixel(source, 0, 0, {100, 100, 240});  // red pushed to 255
    SetPixel(source, 1, 0, {255, 255, 255});  // already white
    SetPixel(source, 2, 0, {5, 100, 100});    // blue pushed to 0
    CDIBPtr result = factory->GetDIB(3, 1, 24, 0, nullptr, nullptr, false, 0);
    ToneLevels levels;
    levels.BlackPoint = 10;
    levels.WhitePoint = 230;
    ASSERT_TRUE(ApplyToneLevels(source, result, levels, nullptr, nullptr, true));
    const BYTE* row = result->GetRow(0);
    EXPECT_EQ(std::vector<BYTE>(row, row + 9), (std::vector<BYTE>{0, 0, 255, 255, 255, 255, 0, 255, 0}));

    ToneLevels red, green, blue;
    red.BlackPoint = green.BlackPoint = blue.BlackPoint = 10;
    red.WhitePoint = green.WhitePoint = blue.WhitePoint = 230;
    ASSERT_TRUE(ApplyChannelLevels(source, result, red, green, blue, nullptr, nullptr, true));
    EXPECT_EQ(std::vector<BYTE>(row, row + 9), (std::vector<BYTE>{0, 0, 255, 0, 0, 255, 0, 255, 0}))
        << "judged on the source: white is above the white point";
}

TEST_F(ToneLevelsTest, ChannelLevelsFollowTheirOwnCurves)
{
    for (int bits : {24, 32, 64}) {
        SCOPED_TRACE(bits);
        const int n = bits == 64 ? 65535 : 255;
        CDIBPtr source = factory->GetDIB(5, 2, bits, 0, nullptr, nullptr, false, 0);
        FillPattern(source, 3);
        CDIBPtr result = factory->GetDIB(5, 2, bits, 0, nullptr, nullptr, false, 0);
        ToneLevels red, green, blue;
        red.BlackPoint = n / 10, red.WhitePoint = n - n / 5, red.Gamma = 2.2;
        green.BlackPoint = 0, green.WhitePoint = n / 2, green.Gamma = 1.0;
        blue.BlackPoint = n / 3, blue.WhitePoint = n, blue.Gamma = 0.5;
        ASSERT_TRUE(ApplyChannelLevels(source, result, red, green, blue, nullptr, nullptr, false));
        auto expected = [n](const ToneLevels& l, int v) {
            const double t = (static_cast<double>(v) - l.BlackPoint) / (l.WhitePoint - l.BlackPoint);
            return t <= 0 ? 0 : static_cast<int>(std::min<double>(n, std::trunc(std::pow(t, 1 / l.Gamma) * n + 0.5)));
        };
        for (LONG y = 0; y < 2; ++y)
            for (LONG x = 0; x < 5; ++x) {
                int in[4], out[4];
                for (int c = 0; c < 4; ++c) {
                    if (bits == 64) {
                        WORD a, b;
                        std::memcpy(&a, source->GetRow(y) + 8 * x + 2 * c, 2);
                        std::memcpy(&b, result->GetRow(y) + 8 * x + 2 * c, 2);
                        in[c] = a, out[c] = b;
                    } else if (c < bits / 8) {
                        in[c] = source->GetRow(y)[x * (bits / 8) + c];
                        out[c] = result->GetRow(y)[x * (bits / 8) + c];
                    } else {
                        in[c] = out[c] = 0;
                    }
                }
                const int r = bits == 64 ? 0 : 2, b = 2 - r;
                EXPECT_EQ(out[r], expected(red, in[r]));
                EXPECT_EQ(out[1], expected(green, in[1]));
                EXPECT_EQ(out[b], expected(blue, in[b]));
                EXPECT_EQ(out[3], in[3]) << "alpha copied";
            }
    }
}

TEST_F(ToneLevelsTest, RefusesAndCancels)
{
    CDIBPtr source = factory->GetDIB(4, 4, 24, 0, nullptr, nullptr, false, 0);
    CDIBPtr result = factory->GetDIB(4, 4, 24, 0, nullptr, nullptr, false, 0);
    CDIBPtr smaller = factory->GetDIB(4, 3, 24, 0, nullptr, nullptr, false, 0);
    CDIBPtr bits = factory->GetDIB(4, 4, 1, 0, nullptr, nullptr, false, 0);
    ToneLevels levels;
    EXPECT_FALSE(ApplyToneLevels(source, smaller, levels, nullptr, nullptr, false));
    EXPECT_FALSE(ApplyToneLevels(bits, bits, levels, nullptr, nullptr, false));
    levels.BlackPoint = 255;
    EXPECT_FALSE(ApplyToneLevels(source, result, levels, nullptr, nullptr, false));
    levels.BlackPoint = 0;
    EXPECT_FALSE(ApplyToneLevels(source, result, levels, CancelAtFirst, nullptr, false));
    EXPECT_FALSE(ApplyChannelLevels(source, result, levels, levels, levels, CancelAtFirst, nullptr, false));
    CDIBPtr grey = factory->CreateGrey8(4, 4, nullptr);
    EXPECT_FALSE(ApplyChannelLevels(grey, grey, levels, levels, levels, nullptr, nullptr, false));
}
