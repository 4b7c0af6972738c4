#include "imaging/pixels/YccRowConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

struct Ycc {
    double y, cb, cr;
};

// The JFIF equations in double precision, colour difference centred on
// `centre`.
Ycc ReferenceYcc(double r, double g, double b, double centre)
{
    return {0.299 * r + 0.587 * g + 0.114 * b, -0.168736 * r - 0.331264 * g + 0.5 * b + centre,
            0.5 * r - 0.418688 * g - 0.081312 * b + centre};
}

} // namespace

TEST(YccRowConversionTest, KnownColoursOf8BitRows)
{
    struct Case {
        BYTE r, g, b;
        BYTE y, cb, cr;
        BYTE backR, backG, backB;
    };
    const Case cases[] = {
        {255, 255, 255, 255, 128, 128, 255, 255, 255}, {0, 0, 0, 0, 128, 128, 0, 0, 0},
        {255, 0, 0, 76, 85, 255, 254, 0, 0},           {0, 255, 0, 150, 44, 21, 0, 255, 1},
        {128, 128, 128, 128, 128, 128, 128, 128, 128},
    };
    const RgbToYcc8Tables forward;
    const YccToRgb8Tables inverse;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.r) << "," << int(c.g) << "," << int(c.b));
        // Four-byte pixels: the fourth byte is neither read nor written.
        const BYTE pixel[4] = {c.b, c.g, c.r, 77};
        BYTE y, cb, cr;
        RgbToYcc8(forward, pixel, &y, &cb, &cr, 1, 4);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(cb, c.cb);
        EXPECT_EQ(cr, c.cr);
        BYTE back[4] = {0, 0, 0, 99};
        YccToRgb8(inverse, &y, &cb, &cr, back, 1, 4);
        EXPECT_EQ(back[2], c.backR);
        EXPECT_EQ(back[1], c.backG);
        EXPECT_EQ(back[0], c.backB);
        EXPECT_EQ(back[3], 99);
    }
}

TEST(YccRowConversionTest, EightBitRowsFollowTheEquationsAndComeBackWithinOne)
{
    std::vector<BYTE> row;
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 51)
                row.insert(row.end(), {BYTE(b), BYTE(g), BYTE(r)});
    const SIZE_T n = row.size() / 3;
    std::vector<BYTE> y(n), cb(n), cr(n), back(row.size());
    RgbToYcc8(RgbToYcc8Tables(), row.data(), y.data(), cb.data(), cr.data(), n, 3);
    YccToRgb8(YccToRgb8Tables(), y.data(), cb.data(), cr.data(), back.data(), n, 3);
    for (SIZE_T i = 0; i < n; ++i) {
        const Ycc e = ReferenceYcc(row[3 * i + 2], row[3 * i + 1], row[3 * i], 128);
        ASSERT_LE(std::abs(y[i] - e.y), 1.0) << i;
        ASSERT_LE(std::abs(cb[i] - e.cb), 1.0) << i;
        ASSERT_LE(std::abs(cr[i] - e.cr), 1.0) << i;
    }
    // Round trips of colours whose Cb and Cr stay inside 0 to 255.
    const BYTE greys[] = {0, 1, 64, 127, 200, 254, 255};
    for (BYTE v : greys) {
        const BYTE pixel[3] = {v, v, v};
        BYTE yy, u, w, out[3];
        RgbToYcc8(RgbToYcc8Tables(), pixel, &yy, &u, &w, 1, 3);
        YccToRgb8(YccToRgb8Tables(), &yy, &u, &w, out, 1, 3);
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(out[c] - v), 1) << int(v);
    }
}

TEST(YccRowConversionTest, SixteenBitRowsFollowTheEquationsAndClearAlpha)
{
    const WORD pixels[][4] = {{65535, 65535, 65535, 65535}, {0, 0, 0, 1234}, {65535, 0, 0, 9},
                              {0, 65535, 0, 9},             {0, 0, 65535, 9}, {12345, 54321, 33333, 9}};
    const SIZE_T n = std::size(pixels);
    std::vector<WORD> y(n), cb(n), cr(n);
    RgbToYcc16(&pixels[0][0], y.data(), cb.data(), cr.data(), n, 4);
    std::vector<WORD> back(4 * n, 0xFFFF);
    YccToRgb16(y.data(), cb.data(), cr.data(), back.data(), n, 4);
    for (SIZE_T i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const Ycc e = ReferenceYcc(pixels[i][0], pixels[i][1], pixels[i][2], 32768);
        // 14-bit coefficients on 16-bit samples are off by up to about 3.
        EXPECT_LE(std::abs(y[i] - e.y), 4.0);
        EXPECT_LE(std::abs(cb[i] - std::min(e.cb, 65535.0)), 4.0);
        EXPECT_LE(std::abs(cr[i] - std::min(e.cr, 65535.0)), 4.0);
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(back[4 * i + c] - pixels[i][c]), 8) << c;
        EXPECT_EQ(back[4 * i + 3], 0);
    }
}
