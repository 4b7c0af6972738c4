#include "imaging/samplers/SubPixelSamplers.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// A small image of each layout with distinct values, rows in memory order.
constexpr LONG kW = 8, kH = 7;

BYTE Value(LONG x, LONG y, int c) { return static_cast<BYTE>(20 + 25 * x + 3 * y + 40 * c); }

std::vector<BYTE> Image8(int channels)
{
    std::vector<BYTE> v(static_cast<size_t>(kW * kH * channels));
    for (LONG y = 0; y < kH; ++y)
        for (LONG x = 0; x < kW; ++x)
            for (int c = 0; c < channels; ++c)
                v[(y * kW + x) * channels + c] = Value(x, y, c);
    return v;
}

std::vector<WORD> Image16()
{
    std::vector<WORD> v(static_cast<size_t>(kW * kH * 4));
    for (LONG y = 0; y < kH; ++y)
        for (LONG x = 0; x < kW; ++x)
            for (int c = 0; c < 4; ++c)
                v[(y * kW + x) * 4 + c] = static_cast<WORD>(Value(x, y, c) * 257);
    return v;
}

template <typename T>
std::array<const T*, 4> FourRows(const std::vector<T>& image, int channels, LONG y0)
{
    std::array<const T*, 4> rows;
    for (int j = 0; j < 4; ++j)
        rows[j] = image.data() + std::clamp<LONG>(y0 - 1 + j, 0, kH - 1) * kW * channels;
    return rows;
}

template <typename T>
std::vector<const T*> AllRows(const std::vector<T>& image, int channels)
{
    std::vector<const T*> rows;
    for (LONG y = 0; y < kH; ++y)
        rows.push_back(image.data() + y * kW * channels);
    return rows;
}

} // namespace

TEST(SubPixelSamplersTest, WholePositionsReturnTheSourcePixelInEveryKernel)
{
    const auto grey = Image8(1), rgb = Image8(3), rgba = Image8(4);
    const auto deep = Image16();
    const auto rgbRows = AllRows(rgb, 3);
    const auto deepRows = AllRows(deep, 4);
    for (LONG y = 0; y < kH; ++y) {
        for (LONG x = 0; x < kW; ++x) {
            SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
            const SamplePoint p{double(x), double(y)};
            BYTE g = 0;
            std::array<BYTE, 3> c3{};
            std::array<BYTE, 4> c4{};
            std::array<WORD, 4> w4{};
            SampleQuarterBilinearGrey8(&g, grey.data(), kW, kW, kH, x, y);
            EXPECT_EQ(g, Value(x, y, 0));
            SampleQuarterBilinearRGB24(c3.data(), rgb.data(), kW * 3, kW, kH, x, y);
            EXPECT_EQ(c3[2], Value(x, y, 2));
            SampleBilinearRGB24(c3.data(), rgb.data(), kW * 3, kW, kH, x, y);
            EXPECT_EQ(c3[1], Value(x, y, 1));
            const auto r4 = FourRows(rgba, 4, y);
            SampleBilinearRGBA32(c4.data(), r4[1], r4[2], kW, x, y, y);
            EXPECT_EQ(c4[3], Value(x, y, 3));
            const auto d4 = FourRows(deep, 4, y);
            SampleBilinearRGB64(w4.data(), d4[1], d4[2], kW, x, y, y);
            EXPECT_EQ(w4[0], Value(x, y, 0) * 257);
            SampleBicubicGrey8(&g, grey.data(), kW, kW, kH, x, y, false, 0);
            EXPECT_EQ(g, Value(x, y, 0));
            SampleBicubicRGB24(c3.data(), rgb.data(), kW * 3, kW, kH, x, y, false, 0);
            EXPECT_EQ(c3[0], Value(x, y, 0));
            EXPECT_TRUE(SampleBicubicRGBA32(c4.data(), r4.data(), kW, kH, x, y, y, false, 0, false));
            EXPECT_EQ(c4[2], Value(x, y, 2));
            EXPECT_TRUE(SampleBicubicRGB64(w4.data(), d4.data(), kW, kH, x, y, y, false, 0, false));
            EXPECT_EQ(w4[3], Value(x, y, 3) * 257);
            SampleBicubicPerChannelRGB24(c3.data(), rgb.data(), kW * 3, kW, kH, p, p, p, false, 0);
            EXPECT_EQ(c3[2], Value(x, y, 2));
            SampleBicubicPerChannelRGB64(w4.data(), deepRows.data(), kW, kH, p, p, p, false, 0);
            EXPECT_EQ(w4[1], Value(x, y, 1) * 257);
            SampleBilinearPerChannelRGB24(c3.data(), rgbRows.data(), kW, kH, p, p, p);
            EXPECT_EQ(c3[0], Value(x, y, 0));
            SampleBilinearPerChannelRGB64(w4.data(), deepRows.data(), kW, kH, p, p, p);
            EXPECT_EQ(w4[2], Value(x, y, 2) * 257);
        }
    }
}

TEST(SubPixelSamplersTest, QuarterPixelCasesTruncate)
{
    // One row 0, 1, 100, 101 and a second row below it.
    const BYTE image[8] = {0, 1, 100, 101, 40, 41, 140, 141};
    struct Case {
        double x, y;
        BYTE expected;
    };
    const Case cases[] = {
        {0.3, 0.0, 0},       // (3 * 0 + 1) >> 2
        {0.5, 0.0, 0},       // mean of 0 and 1 truncates
        {2.3, 0.0, 100},     // (300 + 101) >> 2
        {2.75, 0.0, 100},    // (100 + 3 * 101) >> 2
        {2.5, 0.5, 120},     // (100 + 101 + 140 + 141) >> 2
        {3.6, 0.0, 101},     // last column blends with itself
        {-0.4, 0.0, 0},      // just before the first column reads the edge
    };
    for (const Case& c : cases) {
        BYTE out = 255;
        SampleQuarterBilinearGrey8(&out, image, 4, 4, 2, c.x, c.y);
        EXPECT_EQ(out, c.expected) << c.x << "," << c.y;
    }
}

TEST(SubPixelSamplersTest, BicubicBorders)
{
    const auto grey = Image8(1);
    BYTE g = 0;
    // At x = 0 the missing left tap repeats column 0 with weight 1: the
    // weight sum is 2 and the result still the pixel.
    SampleBicubicGrey8(&g, grey.data(), kW, kW, kH, 0.0, 3.0, false, 0);
    EXPECT_EQ(g, Value(0, 3, 0));
    // Half a pixel outside with the background flag blends towards it.
    SampleBicubicGrey8(&g, grey.data(), kW, kW, kH, -0.5, 3.0, true, 255);
    EXPECT_GT(g, Value(0, 3, 0));
    // Without it the edge column stands in: (1.25 * 29 - 0.125 * 54) / 1.125.
    SampleBicubicGrey8(&g, grey.data(), kW, kW, kH, -0.5, 3.0, false, 255);
    EXPECT_EQ(g, 26);

    // A sharp step overshoots: clamped at both ends.
    std::vector<BYTE> step(static_cast<size_t>(kW * kH));
    for (LONG y = 0; y < kH; ++y)
        for (LONG x = 0; x < kW; ++x)
            step[y * kW + x] = x < 4 ? 0 : 255;
    SampleBicubicGrey8(&g, step.data(), kW, kW, kH, 2.5, 3.0, false, 0);
    EXPECT_EQ(g, 0);
    SampleBicubicGrey8(&g, step.data(), kW, kW, kH, 4.5, 3.0, false, 0);
    EXPECT_EQ(g, 255);
}

TEST(SubPixelSamplersTest, TransparencyGuardAndRounding)
{
    std::vector<BYTE> rgba(static_cast<size_t>(kW * kH * 4), 200);
    rgba[(3 * kW + 3) * 4 + 3] = 0;  // one transparent pixel at (3, 3)
    const auto rows = FourRows(rgba, 4, 2);
    std::array<BYTE, 4> out = {1, 2, 3, 4};
    EXPECT_FALSE(SampleBicubicRGBA32(out.data(), rows.data(), kW, kH, 2.5, 2.5, 2, false, 0, true));
    EXPECT_EQ(out, (std::array<BYTE, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(SampleBicubicRGBA32(out.data(), rows.data(), kW, kH, 2.5, 2.5, 2, false, 0, false));

    // The per-channel bilinear kernels floor their cells and values when
    // asked: 0.5 between 10 and 11 gives 10 either way, -0.25 floors to
    // cell -1, read at the edge.
    std::vector<BYTE> rgb(static_cast<size_t>(2 * 1 * 3));
    rgb[0] = rgb[1] = rgb[2] = 10;
    rgb[3] = rgb[4] = rgb[5] = 11;
    const BYTE* row = rgb.data();
    std::array<BYTE, 3> c{};
    SampleBilinearPerChannelRGB24(c.data(), &row, 2, 1, {0.5, 0.0}, {0.5, 0.0}, {-0.25, 0.0}, SampleRounding::Floor);
    EXPECT_EQ(c, (std::array<BYTE, 3>{10, 10, 10}));
    SampleBilinearPerChannelRGB24(c.data(), &row, 2, 1, {0.9, 0.0}, {0.9, 0.0}, {0.9, 0.0}, SampleRounding::Nearest);
    EXPECT_EQ(c[0], 11);  // cell 1, the last column
}
