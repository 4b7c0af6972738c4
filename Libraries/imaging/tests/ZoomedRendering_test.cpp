#include "imaging/drawing/ZoomedRendering.h"
#include "imaging/buffer/PixelFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A bitmap of bare rows, pixel (x, row) in memory order.
struct Bitmap {
    Bitmap(LONG w, LONG h, int bits) : stride(GetWindowsStride(w, bits)), bytes(stride * h, 0)
    {
        rows.pixels = bytes.data(), rows.stride = stride, rows.width = w, rows.height = h, rows.bits = bits;
    }
    BYTE* At(LONG x, LONG row) { return bytes.data() + stride * row + x * (rows.bits / 8); }
    SIZE_T stride;
    std::vector<BYTE> bytes;
    BitmapRows rows;
};

// Target pixel (x, y) of the block in picture order (y = 0 at the top).
const BYTE* PicturePixel(const ZoomedBlock& block, LONG x, LONG y)
{
    const LONG h = std::abs(block.header.biHeight);
    const LONG row = block.header.biHeight < 0 ? y : h - 1 - y;
    return block.rows.data() + block.Stride() * row + 3 * x;
}

ZoomRegion Region(LONG sx, LONG sy, LONG sw, LONG sh, bool bottomUp, LONG w, LONG h)
{
    ZoomRegion r;
    r.sourceX = sx, r.sourceY = sy, r.sourceWidth = sw, r.sourceHeight = sh, r.bottomUp = bottomUp;
    r.width = w, r.height = h;
    return r;
}

} // namespace

TEST(ZoomedRenderingTest, ExposureWarningOfOnePixel)
{
    struct Case {
        BYTE in[3];
        BYTE out[3];
    };
    const Case cases[] = {
        {{0, 0, 255}, {0, 0, 255}},       // one bright channel: red keeps 255
        {{100, 100, 0}, {66, 151, 0}},    // one dark channel
        {{255, 255, 255}, {0, 0, 255}},   // three bright
        {{120, 130, 140}, {120, 130, 140}},
    };
    for (const Case& c : cases) {
        BYTE pixel[3] = {c.in[0], c.in[1], c.in[2]};
        ApplyExposureWarning(pixel, 1, 254);
        EXPECT_EQ(std::vector<BYTE>(pixel, pixel + 3), std::vector<BYTE>(c.out, c.out + 3))
            << int(c.in[0]) << "," << int(c.in[1]) << "," << int(c.in[2]);
    }
}

TEST(ZoomedRenderingTest, ZoomingInRampsBetweenSourcePixels)
{
    // Picture rows of a 2 x 2 bitmap, top-down in memory and bottom-up.
    const BYTE picture[2][2][3] = {{{10, 20, 30}, {50, 61, 200}}, {{90, 0, 255}, {30, 30, 31}}};
    for (bool bottomUp : {false, true}) {
        SCOPED_TRACE(bottomUp);
        Bitmap bitmap(2, 2, 24);
        for (LONG y = 0; y < 2; ++y)
            for (LONG x = 0; x < 2; ++x)
                std::copy(picture[y][x], picture[y][x] + 3, bitmap.At(x, bottomUp ? 1 - y : y));
        ZoomedBlock block;
        ASSERT_TRUE(RenderZoomedIn(bitmap.rows, Region(0, 0, 2, 2, bottomUp, 4, 4), &block));
        EXPECT_EQ(block.header.biHeight, bottomUp ? -4 : 4);
        ASSERT_EQ(block.rows.size(), block.Stride() * 4);
        // Memory order runs down the picture for a top-down bitmap; the
        // ramps follow memory order, so build the reference in it.
        auto memoryPixel = [&](LONG x, LONG k) {
            const LONG y = bottomUp ? 1 - std::min<LONG>(k, 1) : std::min<LONG>(k, 1);
            return picture[y][std::min<LONG>(x, 1)];
        };
        for (LONG ty = 0; ty < 4; ++ty)
            for (LONG tx = 0; tx < 4; ++tx)
                for (int c = 0; c < 3; ++c) {
                    // Target row ty in memory order of the block's source.
                    const LONG k = ty / 2, tk = ty % 2, sc = tx / 2, tc = tx % 2;
                    auto line = [&](LONG kk) {
                        const double a = memoryPixel(sc, kk)[c], b = memoryPixel(sc + 1, kk)[c];
                        return std::floor(a + tc * (b - a) / 2);
                    };
                    const double expected = std::floor(line(k) + tk * (line(k + 1) - line(k)) / 2);
                    const LONG pictureY = bottomUp ? 3 - ty : ty;
                    ASSERT_EQ(PicturePixel(block, tx, pictureY)[c], expected) << tx << "," << ty << " ch " << c;
                }
    }
}

TEST(ZoomedRenderingTest, ZoomingInFollowsLinearInterpolationAtOddRuns)
{
    Bitmap bitmap(5, 3, 24);
    for (LONG y = 0; y < 3; ++y)
        for (LONG x = 0; x < 5; ++x)
            for (int c = 0; c < 3; ++c)
                bitmap.At(x, y)[c] = static_cast<BYTE>((x * 61 + y * 97 + c * 13) % 256);
    ZoomedBlock block;
    // Columns 1 ... 3 into 11 (runs of 3 and 4), rows 0 ... 1 into 5.
    ASSERT_TRUE(RenderZoomedIn(bitmap.rows, Region(1, 0, 3, 2, false, 11, 5), &block));
    const std::vector<INT> columns = BuildSpanTable(11, 3), rows = BuildSpanTable(5, 2);
    LONG ty = 0;
    for (LONG k = 0; k < 2; ++k)
        for (INT tk = 0; tk < rows[k]; ++tk, ++ty) {
            LONG tx = 0;
            for (LONG c = 0; c < 3; ++c)
                for (INT tc = 0; tc < columns[c]; ++tc, ++tx)
                    for (int ch = 0; ch < 3; ++ch) {
                        auto at = [&](LONG x, LONG y) { return double(bitmap.At(std::min<LONG>(x, 4), std::min<LONG>(y, 2))[ch]); };
                        auto line = [&](LONG y) { return at(1 + c, y) + tc * (at(2 + c, y) - at(1 + c, y)) / columns[c]; };
                        const double expected = line(k) + tk * (line(k + 1) - line(k)) / rows[k];
                        // Fixed-point slopes and truncation in each pass: within 2.
                        ASSERT_NEAR(PicturePixel(block, tx, ty)[ch], expected, 2.0) << tx << "," << ty;
                    }
        }
}

TEST(ZoomedRenderingTest, NearestRepeatsWholePixelsByErrorAccumulation)
{
    Bitmap bitmap(3, 1, 24);
    for (LONG x = 0; x < 3; ++x)
        std::fill(bitmap.At(x, 0), bitmap.At(x, 0) + 3, static_cast<BYTE>(10 * (x + 1)));
    ZoomedBlock block;
    ASSERT_TRUE(RenderNearest(bitmap.rows, Region(0, 0, 3, 1, false, 7, 2), ExposureWarning{}, &block));
    std::vector<int> picked;
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 7; ++x)
            picked.push_back(PicturePixel(block, x, y)[0]);
    EXPECT_EQ(picked, (std::vector<int>{10, 10, 20, 20, 30, 30, 30, 10, 10, 20, 20, 30, 30, 30}));

    // Shrinking drops columns whose run is 0 (here the first).
    ASSERT_TRUE(RenderNearest(bitmap.rows, Region(0, 0, 3, 1, false, 2, 1), ExposureWarning{}, &block));
    EXPECT_EQ(PicturePixel(block, 0, 0)[0], 20);
    EXPECT_EQ(PicturePixel(block, 1, 0)[0], 30);
}

TEST(ZoomedRenderingTest, PaletteBitmapsTakeTheirColoursFromTheTable)
{
    Bitmap bitmap(2, 1, 8);
    bitmap.bytes[0] = 0, bitmap.bytes[1] = 1;
    const RGBQUAD first[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}}, second[2] = {{9, 9, 9, 0}, {200, 100, 50, 0}};
    ZoomedBlock block;
    bitmap.rows.colours = 2;
    EXPECT_FALSE(RenderNearest(bitmap.rows, Region(0, 0, 2, 1, false, 2, 1), ExposureWarning{}, &block))
        << "no colour table";
    bitmap.rows.table = first;
    ASSERT_TRUE(RenderNearest(bitmap.rows, Region(0, 0, 2, 1, false, 2, 1), ExposureWarning{}, &block));
    EXPECT_EQ(PicturePixel(block, 1, 0)[2], 6);
    bitmap.rows.table = second;
    ASSERT_TRUE(RenderNearest(bitmap.rows, Region(0, 0, 2, 1, false, 2, 1), ExposureWarning{}, &block));
    EXPECT_EQ(PicturePixel(block, 1, 0)[2], 50);
}

TEST(ZoomedRenderingTest, ZoomingOutAveragesBlocksAndWarns)
{
    Bitmap bitmap(32, 16, 24);
    for (LONG y = 0; y < 16; ++y)
        for (LONG x = 0; x < 32; ++x)
            for (int c = 0; c < 3; ++c)
                bitmap.At(x, y)[c] = static_cast<BYTE>((x * 7 + y * 13 + c * 50) % 200 + 20);
    ZoomedBlock block;
    ASSERT_TRUE(RenderZoomedOut(bitmap.rows, Region(0, 0, 32, 16, false, 4, 2), ExposureWarning{}, &block));
    for (LONG ty = 0; ty < 2; ++ty)
        for (LONG tx = 0; tx < 4; ++tx)
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                for (LONG y = 0; y < 8; ++y)
                    for (LONG x = 0; x < 8; ++x)
                        sum += bitmap.At(tx * 8 + x, ty * 8 + y)[c];
                ASSERT_EQ(PicturePixel(block, tx, ty)[c], std::floor(sum / 64)) << tx << "," << ty;
            }

    // One switch on marks both bright and dark pixels.
    Bitmap extremes(16, 8, 24);
    std::fill(extremes.bytes.begin(), extremes.bytes.end(), BYTE{0});
    for (LONG y = 0; y < 8; ++y)
        std::fill(extremes.At(8, y), extremes.At(8, y) + 24, BYTE{255});
    ExposureWarning warning;
    warning.on = true;
    ASSERT_TRUE(RenderZoomedOut(extremes.rows, Region(0, 0, 16, 8, false, 2, 1), warning, &block));
    EXPECT_EQ(PicturePixel(block, 0, 0)[1], 255) << "dark turns green";
    EXPECT_EQ(PicturePixel(block, 1, 0)[2], 255) << "bright turns red";
    EXPECT_EQ(PicturePixel(block, 1, 0)[1], 0);

    // A bottom-up region reaching above the bitmap's first row.
    EXPECT_FALSE(RenderZoomedOut(bitmap.rows, Region(0, 2, 4, 16, true, 2, 2), ExposureWarning{}, &block));
    EXPECT_FALSE(RenderZoomedOut(bitmap.rows, Region(0, 0, 0, 16, false, 2, 2), ExposureWarning{}, &block));
}

TEST(ZoomedRenderingTest, ToneTableMapsEveryChannel)
{
    Bitmap bitmap(1, 1, 24);
    bitmap.At(0, 0)[0] = 1, bitmap.At(0, 0)[1] = 2, bitmap.At(0, 0)[2] = 3;
    ZoomedBlock block;
    ASSERT_TRUE(RenderNearest(bitmap.rows, Region(0, 0, 1, 1, false, 2, 2), ExposureWarning{}, &block));
    BYTE table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<BYTE>(255 - i);
    ApplyToneTable(&block, table);
    EXPECT_EQ(PicturePixel(block, 1, 1)[0], 254);
    EXPECT_EQ(PicturePixel(block, 1, 1)[2], 252);
}
