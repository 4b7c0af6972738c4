#include "imaging/blend/BlendModes.h"
#include "imaging/composite/PixelCompositing.h"

#include <gtest/gtest.h>

#include <array>

using Pixel8 = std::array<BYTE, 4>;  // blue, green, red, alpha

TEST(PixelCompositingTest, OpaqueAlphaCompositingMovesColoursAFlooredShare)
{
    Pixel8 d = {0, 100, 200, 255};
    const Pixel8 s = {100, 200, 0, 255};
    BlendPixel8(d.data(), s.data(), 128, 4, kAlphaComposite);
    EXPECT_EQ(d, (Pixel8{50, 150, 100, 255}));

    std::array<WORD, 4> d16 = {0, 10000, 60000, 65535};
    const std::array<WORD, 4> s16 = {20000, 20000, 0, 65535};
    BlendPixel16(d16.data(), s16.data(), 32768, 4, kAlphaComposite);
    EXPECT_EQ(d16, (std::array<WORD, 4>{10000, 15000, 30000, 65535}));
}

TEST(PixelCompositingTest, TranslucentAlphaCompositing)
{
    // Both transparent: nothing to show, colours cleared.
    Pixel8 clear = {10, 20, 30, 0};
    const Pixel8 transparent = {90, 80, 70, 0};
    BlendPixel8(clear.data(), transparent.data(), 255, 4, kAlphaComposite);
    EXPECT_EQ(clear, (Pixel8{0, 0, 0, 0}));

    // Half-transparent blue over opaque red: an opaque half-and-half.
    Pixel8 red = {0, 0, 255, 255};
    const Pixel8 blue = {255, 0, 0, 128};
    BlendPixel8(red.data(), blue.data(), 255, 4, kAlphaComposite);
    EXPECT_EQ(red, (Pixel8{128, 0, 127, 255}));

    // Over a transparent destination at half coverage the source colour
    // stays whole and the alpha halves.
    Pixel8 empty = {0, 0, 0, 0};
    const Pixel8 green = {0, 200, 0, 255};
    BlendPixel8(empty.data(), green.data(), 128, 4, kAlphaComposite);
    EXPECT_EQ(empty, (Pixel8{0, 200, 0, 128}));

    std::array<WORD, 4> empty16 = {0, 0, 0, 0};
    const std::array<WORD, 4> green16 = {0, 50000, 0, 65535};
    BlendPixel16(empty16.data(), green16.data(), 65535, 4, kAlphaComposite);
    EXPECT_EQ(empty16, (std::array<WORD, 4>{0, 50000, 0, 65535}));
}

TEST(PixelCompositingTest, AlphaModesDecideWhichChannelsMove)
{
    struct Case {
        int alphaMode;
        int coverage;
        Pixel8 expected;
    };
    const Pixel8 base = {10, 20, 30, 40};
    const Pixel8 source = {110, 120, 130, 240};
    const Case cases[] = {
        {kAlphaColourOnly, 255, {110, 120, 130, 40}},
        {kAlphaAllChannels, 255, {110, 120, 130, 240}},
        {kAlphaOnly, 255, {10, 20, 30, 240}},
        {kAlphaColourOnly, 128, {60, 70, 80, 40}},
        {kAlphaAllChannels, 128, {60, 70, 80, 140}},
        {kAlphaOnly, 128, {10, 20, 30, 140}},
        {kAlphaColourOnly, 0, base},
        {kAlphaAllChannels, 0, base},
        {kAlphaOnly, 0, base},
    };
    for (const Case& c : cases) {
        Pixel8 d = base;
        BlendPixel8(d.data(), source.data(), c.coverage, 4, c.alphaMode);
        EXPECT_EQ(d, c.expected) << "alpha mode " << c.alphaMode << " coverage " << c.coverage;
    }
    BYTE grey = 100;
    const BYTE greySource = 200;
    BlendPixel8(&grey, &greySource, 64, 1, kAlphaComposite);
    EXPECT_EQ(grey, 125);
}

TEST(PixelCompositingTest, ThreeOperandFormWritesOnlyWhatItsAlphaModeSays)
{
    const Pixel8 base = {0, 100, 200, 50};
    const Pixel8 paint = {200, 100, 0, 250};
    Pixel8 out = {1, 2, 3, 4};
    BlendPixel8To(out.data(), paint.data(), base.data(), 255, kAlphaAllChannels);
    EXPECT_EQ(out, (Pixel8{199, 100, 0, 4}));  // a floored lerp: 199, not the paint exactly
    out = {1, 2, 3, 4};
    BlendPixel8To(out.data(), paint.data(), base.data(), 255, kAlphaColourOnly);
    EXPECT_EQ(out, (Pixel8{200, 100, 0, 4}));
    out = {1, 2, 3, 4};
    BlendPixel8To(out.data(), paint.data(), base.data(), 128, kAlphaOnly);
    EXPECT_EQ(out, (Pixel8{1, 2, 3, 150}));
    Pixel8 viaDestination = base;
    BlendPixel8(viaDestination.data(), paint.data(), 200, 4, kAlphaComposite);
    BlendPixel8To(out.data(), paint.data(), base.data(), 200, kAlphaComposite);
    EXPECT_EQ(out, viaDestination);
}

TEST(PixelCompositingTest, BlendModesThroughAlphaCompositing)
{
    // Both opaque: the mode's colours, alpha stays opaque.
    Pixel8 d = {200, 100, 50, 255};
    const Pixel8 s = {100, 220, 30, 255};
    BlendPixelMode8(d.data(), s.data(), 255, kBlendMultiply, 4, kAlphaComposite, nullptr);
    EXPECT_EQ(d, (Pixel8{78, 85, 5, 255}));

    // A transparent source changes nothing of an opaque destination.
    Pixel8 opaque = {200, 100, 50, 255};
    const Pixel8 invisible = {100, 220, 30, 0};
    BlendPixelMode8(opaque.data(), invisible.data(), 255, kBlendScreen, 4, kAlphaComposite, nullptr);
    EXPECT_EQ(opaque, (Pixel8{200, 100, 50, 255}));

    // Other alpha modes: colours only, or all four with alpha mode 2.
    Pixel8 colours = {200, 100, 50, 90};
    BlendPixelMode8(colours.data(), s.data(), 255, kBlendDarken, 4, kAlphaColourOnly, nullptr);
    EXPECT_EQ(colours, (Pixel8{100, 100, 30, 90}));
    Pixel8 all = {200, 100, 50, 90};
    BlendPixelMode8(all.data(), s.data(), 255, kBlendDarken, 4, kAlphaAllChannels, nullptr);
    EXPECT_EQ(all, (Pixel8{100, 100, 30, 90}));

    std::array<WORD, 4> d16 = {50000, 20000, 1000, 65535};
    const std::array<WORD, 4> s16 = {10000, 60000, 30000, 65535};
    BlendPixelRGBA16(d16.data(), s16.data(), 65535, kBlendLighten, kAlphaComposite);
    EXPECT_EQ(d16, (std::array<WORD, 4>{50000, 60000, 30000, 65535}));
}
