#include "imaging/blend/BlendModes.h"
#include "imaging/blend/DissolveRandom.h"
#include "imaging/hsl/HslConversion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

struct ModeCase {
    int mode;
    std::array<int, 4> target8;   // blue, green, red, alpha
    std::array<int, 4> target16;  // red, green, blue, alpha
};

// Targets worked out from the formulas, apart from this code, for one pair of pixels:
// 8-bit destination {200, 100, 50, 180} and source {100, 220, 30, 90};
// 16-bit destination {50000, 20000, 1000, 40000} and source {10000, 60000,
// 30000, 20000}. Modes without a formula keep the destination (27 in 16
// bits, 28); the hue and luminosity modes keep the destination alpha.
const ModeCase kModeCases[] = {
    {0, {100, 220, 30, 90}, {10000, 60000, 30000, 20000}},
    {1, {222, 234, 75, 207}, {52371, 61690, 30543, 47793}},
    {2, {78, 85, 5, 63}, {7629, 18310, 457, 12207}},
    {3, {255, 255, 77, 255}, {57222, 63333, 22666, 54444}},
    {4, {116, 81, 0, 91}, {14520, 16463, 0, 10909}},
    {5, {189, 170, 10, 159}, {39207, 36620, 914, 30051}},
    {6, {100, 120, 20, 90}, {40000, 40000, 29000, 20000}},
    {7, {100, 100, 30, 90}, {10000, 20000, 1000, 20000}},
    {8, {200, 220, 50, 180}, {50000, 60000, 30000, 40000}},
    {9, {156, 213, 10, 126}, {15258, 57845, 914, 24414}},
    {10, {165, 141, 22, 148}, {39219, 30606, 5187, 31046}},
    {11, {105, 200, 50, 180}, {1000, 50000, 20600, 40000}},
    {12, {220, 93, 30, 180}, {46378, 20813, 4622, 40000}},
    {13, {100, 220, 30, 180}, {4622, 46378, 21324, 40000}},
    {14, {253, 153, 103, 180}, {64790, 34790, 15790, 40000}},
    {16, {144, 150, 70, 144}, {44742, 43380, 30086, 35586}},
    {17, {230, 211, 0, 152}, {21092, 56466, 0, 25664}},
    {18, {200, 185, 50, 180}, {20000, 54465, 1000, 40000}},
    {19, {145, 255, 0, 105}, {4465, 65535, 0, 14465}},
    {20, {255, 255, 0, 255}, {0, 65535, 0, 0}},
    {21, {100, 0, 20, 90}, {40000, 0, 0, 20000}},
    {22, {255, 115, 255, 255}, {65535, 21837, 2174, 65535}},
    {23, {200, 100, 50, 180}, {50000, 20000, 1000, 40000}},
    {24, {100, 220, 30, 90}, {10000, 60000, 30000, 20000}},
    {25, {45, 65, 0, 15}, {0, 14465, 0, 0}},
    {26, {255, 255, 80, 255}, {60000, 65535, 31000, 60000}},
    {27, {100, 220, 30, 90}, {50000, 20000, 1000, 40000}},
    {28, {200, 100, 50, 180}, {50000, 20000, 1000, 40000}},
};

constexpr std::array<BYTE, 4> kDest8 = {200, 100, 50, 180};
constexpr std::array<BYTE, 4> kSource8 = {100, 220, 30, 90};
constexpr std::array<WORD, 4> kDest16 = {50000, 20000, 1000, 40000};
constexpr std::array<WORD, 4> kSource16 = {10000, 60000, 30000, 20000};

// The hue modes go through single-precision HSL; one unit either way is
// the same colour.
int Tolerance(int mode) { return mode >= kBlendHue && mode <= kBlendColor ? 1 : 0; }

} // namespace

TEST(BlendModesTest, EveryModeAtFullAmountWithAndWithoutAlpha)
{
    const int mix = 100;
    for (const ModeCase& c : kModeCases) {
        const int* mixValue = c.mode == kBlendScreenOverlay ? nullptr : &mix;
        for (int channels : {3, 4}) {
            std::array<BYTE, 4> d8 = kDest8;
            BlendModePixel8(d8.data(), kSource8.data(), 255, c.mode, channels, mixValue);
            std::array<WORD, 4> d16 = kDest16;
            BlendModePixel16(d16.data(), kSource16.data(), 65535, c.mode, channels);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(d8[k], c.target8[k], Tolerance(c.mode)) << "mode " << c.mode << " channel " << k;
                EXPECT_NEAR(d16[k], c.target16[k], Tolerance(c.mode)) << "mode " << c.mode << " channel " << k;
            }
            EXPECT_EQ(d8[3], channels == 4 ? c.target8[3] : kDest8[3]) << "mode " << c.mode << " channels " << channels;
            EXPECT_EQ(d16[3], channels == 4 ? c.target16[3] : kDest16[3]) << "mode " << c.mode << " channels " << channels;
        }
    }
}

TEST(BlendModesTest, PartialAmountMovesTheDestinationAFlooredShareOfTheWay)
{
    for (const ModeCase& c : kModeCases) {
        std::array<BYTE, 4> d8 = kDest8;
        BlendModePixel8(d8.data(), kSource8.data(), 100, c.mode, 4, nullptr);
        std::array<WORD, 4> d16 = kDest16;
        BlendModePixel16(d16.data(), kSource16.data(), 30000, c.mode, 4);
        if (c.mode == kBlendScreenOverlay)
            continue;  // without a mix value the 8-bit target is the source; checked below
        for (int k = 0; k < 4; ++k) {
            const int t8 = c.target8[k], t16 = c.target16[k];
            EXPECT_NEAR(d8[k], kDest8[k] + ((100 * (t8 - kDest8[k])) >> 8), Tolerance(c.mode)) << "mode " << c.mode;
            EXPECT_NEAR(d16[k], kDest16[k] + ((30000LL * (t16 - kDest16[k])) >> 16), Tolerance(c.mode)) << "mode " << c.mode;
        }
    }
    std::array<BYTE, 4> d8 = kDest8;
    BlendModePixel8(d8.data(), kSource8.data(), 255, kBlendScreenOverlay, 4, nullptr);
    EXPECT_EQ(d8, kSource8);
}

TEST(BlendModesTest, SingleValuesFromTheFormulas)
{
    struct Case {
        int mode;
        int d, s;
        int expected;
    };
    const int mixFull = 255;
    const Case cases[] = {
        {kBlendScreen, 37, 255, 255},     {kBlendMultiply, 200, 255, 199}, {kBlendMultiply, 0, 255, 0},
        {kBlendOverlay, 200, 100, 189},  {kBlendLinearLight, 0, 129, 2}, {kBlendLinearLight, 0, 128, 1},
        {kBlendDivide, 0, 100, 255},      {kBlendDivide, 120, 100, 255},  {kBlendDivide, 50, 99, 128},
        {kBlendVividLight, 255, 0, 255},  {kBlendVividLight, 0, 200, 0},  {kBlendVividLight, 64, 200, 145},
        {kBlendPinLight, 10, 200, 145},   {kBlendHardMix, 100, 155, 255}, {kBlendHardMix, 100, 154, 0},
    };
    for (const Case& c : cases) {
        BYTE pixel[3] = {static_cast<BYTE>(c.d), static_cast<BYTE>(c.d), static_cast<BYTE>(c.d)};
        const BYTE source[3] = {static_cast<BYTE>(c.s), static_cast<BYTE>(c.s), static_cast<BYTE>(c.s)};
        BlendModeRGB8(pixel, source, 255, c.mode);
        EXPECT_EQ(pixel[0], c.expected) << "mode " << c.mode << " d " << c.d << " s " << c.s;
    }
    // Screen-overlay with a mix above 254 is screen.
    BYTE pixel[3] = {200, 200, 200};
    const BYTE source[3] = {100, 100, 100};
    BlendModePixel8(pixel, source, 255, kBlendScreenOverlay, 3, &mixFull);
    EXPECT_EQ(pixel[0], 200 + 100 - 200 * 100 / 255);
}

TEST(BlendModesTest, GreySamples)
{
    struct Case {
        int mode;
        int d, s;
        int expected8;
        int expected16;  // for d and s times 257
    };
    const Case cases[] = {
        {kBlendLuminosity, 10, 240, 240, 240 * 257},
        {kBlendHue, 10, 240, 10, 10 * 257},
        {kBlendColor, 10, 240, 10, 10 * 257},
        {kBlendDarkerColor, 90, 60, 60, 60 * 257},
        {kBlendLighterColor, 90, 60, 90, 90 * 257},
        {kBlendDodge, 100, 50, 139, 35778},  // avg is the value itself
        {kBlendLinearBurn, 200, 100, 200, 11565},  // no 8-bit grey formula
        {kBlendLinearDodge, 100, 100, 200, 100 * 257},  // no 16-bit grey formula
        {kBlendDiffNoMask, 100, 30, 100, 100 * 257},
    };
    for (const Case& c : cases) {
        BYTE grey8 = static_cast<BYTE>(c.d);
        BlendModeGrey8(&grey8, static_cast<BYTE>(c.s), 255, c.mode, nullptr);
        EXPECT_EQ(grey8, c.expected8) << "mode " << c.mode;
        WORD grey16 = static_cast<WORD>(c.d * 257);
        BlendModeGrey16(&grey16, static_cast<WORD>(c.s * 257), 65535, c.mode);
        EXPECT_EQ(grey16, c.expected16) << "mode " << c.mode;
    }
}

TEST(BlendModesTest, ZeroAmountLeavesEveryModeAloneAndFullDissolveTakesTheSource)
{
    for (int mode = 0; mode <= 28; ++mode) {
        std::array<BYTE, 4> d8 = kDest8;
        BlendModePixel8(d8.data(), kSource8.data(), 0, mode, 4, nullptr);
        EXPECT_EQ(d8, kDest8) << "mode " << mode;
        std::array<WORD, 4> d16 = kDest16;
        BlendModePixel16(d16.data(), kSource16.data(), 0, mode, 4);
        EXPECT_EQ(d16, kDest16) << "mode " << mode;
    }
    for (int i = 0; i < 50; ++i) {
        std::array<BYTE, 4> d8 = kDest8;
        BlendModePixel8(d8.data(), kSource8.data(), 255, kBlendDissolve, 4, nullptr);
        EXPECT_EQ(d8, kSource8);
        std::array<WORD, 4> d16 = kDest16;
        BlendModePixel16(d16.data(), kSource16.data(), 65535, kBlendDissolve, 3);
        EXPECT_EQ(d16[0], kSource16[0]);
        EXPECT_EQ(d16[3], kDest16[3]);
    }
}

TEST(BlendModesTest, DissolveFollowsTheRunTimeSequenceOfItsThread)
{
    // The run time's generator seeded with 1 starts 41, 18467, 6334, 26500.
    SeedDissolveRandom(1);
    EXPECT_EQ(DissolveRandom(), 41);
    EXPECT_EQ(DissolveRandom(), 18467);
    EXPECT_EQ(DissolveRandom(), 6334);
    EXPECT_EQ(DissolveRandom(), 26500);

    // At amount 128 a pixel takes the source when rand() mod 100 <= 49:
    // 41 yes, 67 no, 34 yes, 0 yes.
    SeedDissolveRandom(1);
    const bool expected[] = {true, false, true, true};
    for (bool takesSource : expected) {
        BYTE pixel = 10;
        BlendModeGrey8(&pixel, 200, 128, kBlendDissolve, nullptr);
        EXPECT_EQ(pixel, takesSource ? 200 : 10);
    }
}

TEST(BlendModesTest, HslRoundTripsAndHueOfPureRedIsOne)
{
    float h, s, l;
    RgbToHsl(255, 0, 0, &h, &s, &l);
    EXPECT_FLOAT_EQ(h, 1.0f);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(l, 0.5f);
    RgbToHsl(128, 128, 128, &h, &s, &l);
    EXPECT_EQ(h, -1.0f);
    EXPECT_EQ(s, 0.0f);
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 17) {
            for (int b = 0; b < 256; b += 51) {
                RgbToHsl(BYTE(r), BYTE(g), BYTE(b), &h, &s, &l);
                BYTE r2, g2, b2;
                HslToRgb(h, s, l, &r2, &g2, &b2);
                EXPECT_NEAR(r2, r, 1);
                EXPECT_NEAR(g2, g, 1);
                EXPECT_NEAR(b2, b, 1);
                WORD rw, gw, bw;
                RGB16ToHSL(WORD(r * 257), WORD(g * 257), WORD(b * 257), &h, &s, &l);
                HSLToRGB16(h, s, l, &rw, &gw, &bw);
                EXPECT_NEAR(rw, r * 257, 2);
                EXPECT_NEAR(bw, b * 257, 2);
            }
        }
    }
}
