#include "imaging/pixels/CmykConversion.h"
#include "imaging/pixels/RowConversion.h"
#include "imaging/pixels/RowExpansion.h"
#include "imaging/pixels/RowScaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

TEST(RowHelpersTest, ExpandAndPackRoundTrip)
{
    // 11 pixels: odd, and more than one byte of bits.
    const BYTE values1[11] = {1, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1};
    BYTE packed[2] = {0xFF, 0xFF};
    Pack1BitPixels(values1, packed, 11);
    EXPECT_EQ(packed[0], 0xB1);
    EXPECT_EQ(packed[1], 0xA0);  // the last byte's remaining bits are 0
    BYTE back[11];
    Expand1BitPixels(packed, back, 11, 0, 1);
    EXPECT_EQ(std::vector<BYTE>(back, back + 11), std::vector<BYTE>(values1, values1 + 11));
    Expand1BitPixels(packed, back, 3, 7, 9);
    EXPECT_EQ(back[0], 9);
    EXPECT_EQ(back[1], 7);

    const BYTE values4[5] = {1, 15, 0, 9, 4};
    BYTE nibbles[3] = {0xFF, 0xFF, 0xFF};
    Pack4BitPixels(values4, nibbles, 5);
    EXPECT_EQ(nibbles[0], 0x1F);
    EXPECT_EQ(nibbles[2], 0x40);  // an odd last value takes the high nibble
    BYTE back4[5];
    Expand4BitPixels(nibbles, back4, 5);
    EXPECT_EQ(std::vector<BYTE>(back4, back4 + 5), std::vector<BYTE>(values4, values4 + 5));
}

TEST(RowHelpersTest, ExpandsToBlueGreenRed)
{
    const RGBQUAD table[16] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    // In place: the 1-bit row sits at the start of the output row.
    BYTE row[3 * 9] = {0xA0, 0x80};  // pixels 1, 0, 1, 0 ... pixel 8 = 1
    Expand1BitPaletteTo24(row, row, 9, table);
    EXPECT_EQ(row[0], 4);
    EXPECT_EQ(row[3], 1);
    EXPECT_EQ(row[6], 4);
    EXPECT_EQ(row[24], 4);
    const BYTE nibbles[2] = {0x21, 0x00};
    BYTE out[9];
    Expand4BitPaletteTo24(nibbles, out, 3, table);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[5], 6);
    EXPECT_EQ(out[8], 3);
    const BYTE bytes[2] = {2, 0};
    Expand8BitPaletteTo24(bytes, out, 2, table);
    EXPECT_EQ(out[2], 9);
    EXPECT_EQ(out[3], 1);

    const WORD words[2] = {0x7FFF, 0x8000 | 1 << 10 | 2 << 5 | 3};
    ExpandRgb555To24(words, out, 2);
    EXPECT_EQ(out[0], 248);
    EXPECT_EQ(out[3], 24);
    EXPECT_EQ(out[4], 16);
    EXPECT_EQ(out[5], 8);  // bit 15 ignored
    const BYTE quads[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ExpandBgraTo24(quads, out, 2);
    EXPECT_EQ(out[3], 5);
    EXPECT_EQ(out[5], 7);
}

// Every scaler picks max(0, ceil(i x sw / dw) - 1) for output pixel i.
TEST(RowHelpersTest, NearestScalersPickTheSpecifiedSource)
{
    for (LONG sw : {1, 3, 7, 10, 33})
        for (LONG dw : {1, 2, 5, 10, 64}) {
            std::vector<BYTE> bytes(static_cast<size_t>(sw) * 8), out(static_cast<size_t>(dw) * 8 + 8);
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<BYTE>(i * 7 + 3);
            auto expected = [&](LONG i) {
                const long long q = (static_cast<long long>(i) * sw + dw - 1) / dw;
                return static_cast<size_t>(q > 0 ? q - 1 : 0);
            };
            ScaleRowNearest24(bytes.data(), sw, out.data(), dw);
            for (LONG i = 0; i < dw; ++i)
                ASSERT_EQ(out[3 * i + 2], bytes[3 * expected(i) + 2]) << sw << "->" << dw << " at " << i;
            ScaleRowNearest64(bytes.data(), sw, out.data(), dw);
            for (LONG i = 0; i < dw; ++i)
                ASSERT_EQ(out[8 * i + 7], bytes[8 * expected(i) + 7]);
            ScaleRowNearest4(bytes.data(), sw, out.data(), dw);
            for (LONG i = 0; i < dw; ++i) {
                const size_t s = expected(i);
                const int want = s & 1 ? bytes[s / 2] & 15 : bytes[s / 2] >> 4;
                ASSERT_EQ(i & 1 ? out[i / 2] & 15 : out[i / 2] >> 4, want);
            }
            ScaleRowNearest1(bytes.data(), sw, out.data(), dw);
            for (LONG i = 0; i < dw; ++i) {
                const size_t s = expected(i);
                ASSERT_EQ((out[i / 8] >> (7 - i % 8)) & 1, (bytes[s / 8] >> (7 - s % 8)) & 1);
            }
        }
}

// Rows long enough for the 16-pixel shuffles plus a scalar tail.
TEST(RowHelpersTest, LongRowsMatchThePixelRule)
{
    constexpr SIZE_T n = 37;
    std::vector<BYTE> source(4 * n);
    for (SIZE_T i = 0; i < source.size(); ++i)
        source[i] = static_cast<BYTE>(i * 5 + 1);
    std::vector<BYTE> rgba(4 * n), rgb(3 * n);
    RGB24RowToRGBA32(source.data(), rgba.data(), n);
    for (SIZE_T i = 0; i < n; ++i) {
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(rgba[4 * i + c], source[3 * i + c]) << i;
        ASSERT_EQ(rgba[4 * i + 3], 255);
    }
    RGBA32RowToRGB24(source.data(), rgb.data(), n);
    for (SIZE_T i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(rgb[3 * i + c], source[4 * i + c]) << i;
    RGBQUAD ramp[256];
    for (int i = 0; i < 256; ++i)
        ramp[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    Expand8BitPaletteTo24(source.data(), rgb.data(), n, ramp);
    for (SIZE_T i = 0; i < 3 * n; ++i)
        ASSERT_EQ(rgb[i], source[i / 3]) << i;
    ramp[6].rgbRed = 99;  // no longer the identity: looked up (pixel 1 is 6)
    Expand8BitPaletteTo24(source.data(), rgb.data(), n, ramp);
    for (SIZE_T i = 0; i < n; ++i)
        ASSERT_EQ(rgb[3 * i + 2], source[i] == 6 ? 99 : source[i]);
}

// The decoders' scalers take the last source pixel of each span,
// ceil((i + 1) x sc / dc) - 1; the 1-bit form only shrinks.
TEST(RowHelpersTest, SpanEndScalersPickTheLastPixelOfEachSpan)
{
    for (LONG sc : {1, 3, 7, 10, 33})
        for (LONG dc : {1, 2, 4, 5, 10, 64}) {
            SCOPED_TRACE(testing::Message() << sc << "->" << dc);
            std::vector<BYTE> bytes(static_cast<size_t>(sc) * 8), out(static_cast<size_t>(dc) * 8 + 8);
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<BYTE>(i * 7 + 3);
            auto expected = [&](LONG i) {
                return static_cast<size_t>((static_cast<long long>(i + 1) * sc + dc - 1) / dc - 1);
            };
            for (int bits : {8, 16, 24, 32}) {
                const size_t n = bits / 8;
                ASSERT_EQ(ScaleRowByBitCount(bytes.data(), sc, out.data(), dc, bits), 1);
                for (LONG i = 0; i < dc; ++i)
                    ASSERT_EQ(out[n * i + n - 1], bytes[n * expected(i) + n - 1]) << bits << " bits at " << i;
            }
            ScaleRow64(bytes.data(), sc, out.data(), dc);
            for (LONG i = 0; i < dc; ++i)
                ASSERT_EQ(out[8 * i + 7], bytes[8 * expected(i) + 7]);
            // Into a destination full of ones or of zeros: the same nibbles.
            std::fill(out.begin(), out.end(), BYTE{0xFF});
            ScaleRow4Bit(bytes.data(), sc, out.data(), dc);
            std::vector<BYTE> fromZeros(out.size(), 0);
            ScaleRow4Bit(bytes.data(), sc, fromZeros.data(), dc);
            for (LONG i = 0; i < dc; ++i) {
                const size_t s = expected(i);
                const int want = s & 1 ? bytes[s / 2] & 15 : bytes[s / 2] >> 4;
                ASSERT_EQ(i & 1 ? out[i / 2] & 15 : out[i / 2] >> 4, want);
            }
            ASSERT_TRUE(std::equal(out.begin(), out.begin() + (dc + 1) / 2, fromZeros.begin()));
            if (dc <= sc) {
                ASSERT_EQ(ScaleRowByBitCount(bytes.data(), sc, out.data(), dc, 1), 1);
                for (LONG i = 0; i < dc; ++i) {
                    const size_t s = expected(i);
                    ASSERT_EQ((out[i / 8] >> (7 - i % 8)) & 1, (bytes[s / 8] >> (7 - s % 8)) & 1) << i;
                }
            }
        }
}

TEST(RowHelpersTest, SpanEndScalersKnownPicks)
{
    const BYTE ten[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    BYTE out[4];
    ScaleRow8(ten, 10, out, 4);
    EXPECT_EQ(std::vector<BYTE>(out, out + 4), (std::vector<BYTE>{2, 4, 7, 9}));
    ScaleRow8(ten, 2, out, 4);
    EXPECT_EQ(std::vector<BYTE>(out, out + 4), (std::vector<BYTE>{0, 0, 1, 1}));
    // Bits 2, 4, 7 and 9 set, the others clear, and the reverse.
    const BYTE picked[2] = {0x29, 0x40}, others[2] = {0xD6, 0xBF};
    BYTE bits = 0xFF;
    ScaleRow1Bit(picked, 10, &bits, 4);
    EXPECT_EQ(bits, 0xF0);
    ScaleRow1Bit(others, 10, &bits, 4);
    EXPECT_EQ(bits, 0x00);
    // Enlarging 1-bit rows emits one pixel per source pixel and no more.
    const BYTE two = 0xC0;
    BYTE wide = 0xFF;
    ScaleRow1Bit(&two, 2, &wide, 5);
    EXPECT_EQ(wide, 0xC0);

    const WORD rgb555[2] = {0x7FFF, 0x001F};
    BYTE bgr[9];
    ScaleRowRgb555To24(reinterpret_cast<const BYTE*>(rgb555), 2, bgr, 3);
    EXPECT_EQ(std::vector<BYTE>(bgr, bgr + 9), (std::vector<BYTE>{248, 248, 248, 248, 0, 0, 248, 0, 0}));

    BYTE untouched[4] = {5, 5, 5, 5};
    for (int bits : {2, 15, 48, 64})
        EXPECT_EQ(ScaleRowByBitCount(ten, 10, untouched, 4, bits), 0) << bits;
    EXPECT_EQ(std::vector<BYTE>(untouched, untouched + 4), (std::vector<BYTE>{5, 5, 5, 5}));
}

TEST(RowHelpersTest, CmykToBlueGreenRed)
{
    BYTE* table = MakeCmykClampTable();
    ASSERT_NE(table, nullptr);
    struct Case {
        BYTE c, m, y, k;
        bool inverted;
        BYTE b, g, r;
    };
    const Case cases[] = {
        {0, 0, 0, 255, false, 1, 1, 1},     {0, 0, 0, 0, false, 255, 255, 255},
        {255, 0, 0, 0, false, 255, 255, 1}, {255, 255, 255, 255, true, 255, 255, 255},
        {0, 0, 0, 0, true, 1, 1, 1},        {100, 50, 200, 40, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.c) << "," << int(c.m) << "," << int(c.y) << "," << int(c.k));
        // The last case's expected values come from the formula in doubles.
        auto channel = [&](int ink) {
            const int k = c.inverted ? 255 - c.k : c.k, x = c.inverted ? 255 - ink : ink;
            const int v = static_cast<int>(k + std::floor((255.0 - k) * x / 255.0));
            return static_cast<BYTE>(255 - std::max(0, v - 1));
        };
        const BYTE expected[3] = {channel(c.y), channel(c.m), channel(c.c)};
        if (c.b || c.g || c.r) {
            EXPECT_EQ(expected[0], c.b);
            EXPECT_EQ(expected[1], c.g);
            EXPECT_EQ(expected[2], c.r);
        }
        const BYTE packed[4] = {c.c, c.m, c.y, c.k};
        BYTE out[3];
        CmykToBgr24(table, packed, out, 1, c.inverted, false);
        EXPECT_EQ(std::vector<BYTE>(out, out + 3), std::vector<BYTE>(expected, expected + 3));
        // Planar: two pixels, the second all zero ink.
        const BYTE planes[8] = {c.c, 0, c.m, 0, c.y, 0, c.k, 0};
        BYTE two[6];
        CmykToBgr24(table, planes, two, 2, c.inverted, true);
        EXPECT_EQ(std::vector<BYTE>(two, two + 3), std::vector<BYTE>(expected, expected + 3));
    }
    FreeCmykClampTable(table);
}
