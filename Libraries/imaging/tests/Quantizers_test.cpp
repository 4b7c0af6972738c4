#include "imaging/quantise/MedianCutQuantizer.h"
#include "imaging/quantise/UniformColorQuantizer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <vector>

namespace {

std::vector<BYTE> Row(std::initializer_list<std::array<int, 3>> pixels)
{
    std::vector<BYTE> row;
    for (const auto& p : pixels)
        for (int c : p)
            row.push_back(static_cast<BYTE>(c));
    return row;
}

} // namespace

TEST(QuantizersTest, UniformCubeSizes)
{
    const std::pair<int, std::array<int, 3>> cases[] = {
        {240, {5, 8, 6}}, {236, {6, 6, 6}}, {256, {6, 7, 6}}, {8, {2, 2, 2}}, {27, {3, 3, 3}}, {12, {2, 3, 2}},
    };
    for (const auto& [n, levels] : cases) {
        CUniformColorQuantizer q(n, 0, 4, 24);
        EXPECT_EQ(q.GetColorCount(), levels[0] * levels[1] * levels[2]) << n;
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(q.GetLevels(c), levels[c]) << n;
    }
    EXPECT_EQ(CUniformColorQuantizer(7, 0, 4, 24).GetColorCount(), 0);

    // The 240 cube: blue outermost, ends black and white.
    CUniformColorQuantizer q(240, 0, 2, 24);
    RGBQUAD map[256];
    ASSERT_EQ(q.GetColorMap(map), 240);
    EXPECT_EQ(map[0].rgbBlue, 0);
    EXPECT_EQ(map[239].rgbRed, 255);
    EXPECT_EQ(map[239].rgbBlue, 255);
    EXPECT_EQ(map[1].rgbRed, 51);  // red has 6 levels: 0, 51, 102 ...
    EXPECT_EQ(map[6].rgbGreen, 36);  // green has 8: ((7 / 2) + 255) / 7
    const auto row = Row({{0, 0, 0}, {255, 255, 255}});
    BYTE out[2];
    q.MapRow(row.data(), out, 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 239);
}

TEST(QuantizersTest, OrderedRGB555OfMidGrey)
{
    CUniformColorQuantizer q(65536, CUniformColorQuantizer::OrderedRGB555, 8, 24);
    std::vector<BYTE> grey(8 * 3, 128);
    int raised = 0;
    for (LONG y = 0; y < 8; ++y) {
        WORD out[8];
        q.MapRow(grey.data(), reinterpret_cast<BYTE*>(out), y);
        for (int x = 0; x < 8; ++x) {
            const int level = out[x] & 31;
            EXPECT_EQ(out[x], level * 0x421);
            // Only the matrix cell of value 0, row (y + 1) mod 8 = 0, raises.
            EXPECT_EQ(level, y == 7 && x == 0 ? 17 : 16) << x << "," << y;
            raised += level == 17;
        }
    }
    EXPECT_EQ(raised, 1);
    // Without dither and above 256 colours: plain truncation.
    CUniformColorQuantizer plain(65536, 0, 1, 24);
    const auto row = Row({{8, 16, 255}});
    WORD word;
    plain.MapRow(row.data(), reinterpret_cast<BYTE*>(&word), 0);
    EXPECT_EQ(word, 31 << 10 | 2 << 5 | 1);
}

TEST(QuantizersTest, UniformDithersStayOnTheCube)
{
    std::vector<BYTE> ramp;
    for (int x = 0; x < 64; ++x)
        for (int c = 0; c < 3; ++c)
            ramp.push_back(static_cast<BYTE>(x * 4 + c));
    for (int mode : {1, 2}) {
        CUniformColorQuantizer q(240, mode, 64, 24);
        std::set<int> seen;
        for (LONG y = 0; y < 4; ++y) {
            BYTE out[64];
            q.MapRow(ramp.data(), out, y);
            for (BYTE b : out) {
                EXPECT_LT(b, 240);
                seen.insert(b);
            }
        }
        EXPECT_GT(seen.size(), 5u) << mode;
    }
    // Indexed input is looked up in the source table.
    const RGBQUAD table[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    CUniformColorQuantizer indexed(240, 0, 8, 1, table, 2);
    const BYTE bits = 0x80;
    BYTE out[8];
    indexed.MapRow(&bits, out, 0);
    EXPECT_EQ(out[0], 239);
    EXPECT_EQ(out[1], 0);
}

TEST(QuantizersTest, MedianCutGivesOneColourPerOccupiedCell)
{
    // Blue 8 and 15 share a cell; blue 10 of a third pixel too.
    const auto row = Row({{8, 0, 0}, {15, 0, 0}, {10, 0, 0}, {0, 200, 0}, {0, 0, 200}});
    CMedianCutQuantizer q(16, false, 5);
    q.AddRow(row.data());
    q.SelectColors();
    RGBQUAD palette[256];
    ASSERT_EQ(q.GetPalette(palette), 3);
    std::set<std::array<int, 3>> colors;
    for (int i = 0; i < 3; ++i)
        colors.insert({palette[i].rgbBlue, palette[i].rgbGreen, palette[i].rgbRed});
    EXPECT_TRUE(colors.count({12, 2, 4}));  // the cell's centre
    EXPECT_TRUE(colors.count({4, 202, 4}));
    EXPECT_TRUE(colors.count({4, 2, 204}));
    BYTE out[5];
    q.MapRow(row.data(), out);
    EXPECT_EQ(out[0], out[1]);
    EXPECT_EQ(out[0], out[2]);
    EXPECT_NE(out[3], out[4]);
    EXPECT_EQ(palette[out[3]].rgbGreen, 202);
}

TEST(QuantizersTest, MedianCutSaturatesCountsAndSplitsToTheLimit)
{
    // 70000 pixels of one colour and one of another: the count stops at
    // 65535, both colours survive.
    std::vector<BYTE> row(70001 * 3, 100);
    row[0] = row[1] = row[2] = 250;
    CMedianCutQuantizer q(2, false, 70001);
    q.AddRow(row.data());
    q.SelectColors();
    RGBQUAD palette[2];
    ASSERT_EQ(q.GetPalette(palette), 2);
    EXPECT_EQ(std::min(palette[0].rgbRed, palette[1].rgbRed), 100);

    // A ramp of many cells cut into at most 8 boxes.
    std::vector<BYTE> ramp;
    for (int x = 0; x < 256; ++x)
        for (int c = 0; c < 3; ++c)
            ramp.push_back(static_cast<BYTE>(c == 1 ? x : 255 - x));
    CMedianCutQuantizer cut(8, true, 256);
    cut.AddRow(ramp.data());
    cut.SelectColors();
    EXPECT_EQ(cut.GetColorCount(), 8);
    BYTE out[256];
    cut.MapRow(ramp.data(), out);
    cut.MapRow(ramp.data(), out);  // right to left the second time
    for (BYTE b : out)
        EXPECT_LT(b, 8);

    // Nothing counted: black alone.
    CMedianCutQuantizer empty(4, false, 1);
    empty.SelectColors();
    EXPECT_EQ(empty.GetColorCount(), 1);
}

TEST(QuantizersTest, MedianCutMapsToAGivenPaletteWithDiffusion)
{
    const RGBQUAD blackWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    CMedianCutQuantizer q(2, true, 64);
    q.SetPalette(blackWhite);
    std::vector<BYTE> grey(64 * 3, 128);
    int white = 0;
    for (int y = 0; y < 16; ++y) {
        BYTE out[64];
        q.MapRow(grey.data(), out);
        for (BYTE b : out)
            white += b;
    }
    // Half the pixels, within the error carried at the row ends.
    EXPECT_NEAR(white, 512, 24);
}
