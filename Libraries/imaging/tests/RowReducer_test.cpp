#include "imaging/filters/resample/RowReducer.h"
#include "imaging/filters/resample/SharpenRing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The box average of a reduction in double precision along one axis:
// output j covers source positions [(j - 0.5) s, (j + 0.5) s) with
// s = source / target, the first output only its second half. Rows of
// equal width are copied instead (`copiesEqual`).
std::vector<std::vector<double>> BoxWeights(int source, int target, bool copiesEqual)
{
    if (copiesEqual && source == target) {
        std::vector<std::vector<double>> identity(target, std::vector<double>(source, 0.0));
        for (int j = 0; j < target; ++j)
            identity[j][j] = 1.0;
        return identity;
    }
    const double s = static_cast<double>(source) / target;
    std::vector<std::vector<double>> weights(target, std::vector<double>(source, 0.0));
    for (int j = 0; j < target; ++j) {
        const double from = std::max(0.0, (j - 0.5) * s), to = std::min<double>(source, (j + 0.5) * s);
        for (int i = 0; i < source; ++i)
            weights[j][i] = std::max(0.0, std::min<double>(i + 1, to) - std::max<double>(i, from)) / (to - from);
    }
    return weights;
}

struct Image {
    LONG width, height;
    int bytesPerPixel;
    std::vector<BYTE> bytes;
    SIZE_T Stride() const { return (static_cast<SIZE_T>(width) * bytesPerPixel + 3) & ~SIZE_T{3}; }
    BYTE* Row(LONG y) { return bytes.data() + Stride() * y; }
};

// Pushes every source row (and the last one again until done) and
// collects the target rows.
Image Reduce(CRowReducer& reducer, Image& source, LONG targetWidth, LONG targetHeight, int targetBytes)
{
    Image target{targetWidth, targetHeight, targetBytes, {}};
    target.bytes.assign(target.Stride() * targetHeight, 0);
    LONG made = 0;
    for (LONG y = 0; made < targetHeight && y < source.height + 4; ++y)
        made += reducer.PushRow(source.Row(std::min(y, source.height - 1)), target.Row(std::min(made, targetHeight - 1)));
    EXPECT_EQ(made, targetHeight);
    return target;
}

} // namespace

TEST(RowReducerTest, FourRowsToTwo)
{
    const RGBQUAD* noPalette = nullptr;
    CRowReducer reducer;
    ASSERT_EQ(reducer.Init(SIZE{2, 4}, SIZE{2, 2}, 24, false, noPalette, false), 0);
    const BYTE rows[4][8] = {{10, 20, 30, 40, 50, 60}, {100, 0, 7, 1, 1, 1}, {201, 255, 8, 2, 2, 2}, {9, 9, 9, 9, 9, 9}};
    BYTE out[2][8] = {};
    EXPECT_EQ(reducer.PushRow(rows[0], out[0]), 1);
    EXPECT_EQ(reducer.PushRow(rows[1], out[1]), 0);
    EXPECT_EQ(reducer.PushRow(rows[2], out[1]), 1);
    EXPECT_EQ(reducer.PushRow(rows[3], out[1]), 0);
    EXPECT_EQ(std::vector<BYTE>(out[0], out[0] + 6), std::vector<BYTE>(rows[0], rows[0] + 6));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out[1][i], (rows[1][i] + rows[2][i] + 1) / 2) << i;
}

TEST(RowReducerTest, ReductionsMatchABoxAverage)
{
    struct Case {
        LONG sw, sh, tw, th;
        bool grey;
    };
    const Case cases[] = {{13, 11, 5, 4, false}, {40, 9, 7, 9, false}, {9, 30, 9, 7, true}, {17, 17, 3, 2, true}};
    RGBQUAD palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = RGBQUAD{static_cast<BYTE>(255 - i), static_cast<BYTE>(i), static_cast<BYTE>(i / 2), 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.tw << "x" << c.th);
        Image source{c.sw, c.sh, 1, {}};
        source.bytes.resize(source.Stride() * c.sh);
        for (LONG y = 0; y < c.sh; ++y)
            for (LONG x = 0; x < c.sw; ++x)
                source.Row(y)[x] = static_cast<BYTE>((x * 53 + y * 97) % 256);
        CRowReducer reducer;
        ASSERT_EQ(reducer.Init(SIZE{c.sw, c.sh}, SIZE{c.tw, c.th}, 8, c.grey, palette, false), 0);
        const int channels = c.grey ? 1 : 3;
        Image target = Reduce(reducer, source, c.tw, c.th, channels);
        const auto wx = BoxWeights(c.sw, c.tw, true), wy = BoxWeights(c.sh, c.th, false);
        for (LONG j = 0; j < c.th; ++j)
            for (LONG i = 0; i < c.tw; ++i)
                for (int ch = 0; ch < channels; ++ch) {
                    double sum = 0;
                    for (LONG y = 0; y < c.sh; ++y)
                        for (LONG x = 0; x < c.sw; ++x) {
                            const RGBQUAD& e = palette[source.Row(y)[x]];
                            const BYTE v = c.grey ? e.rgbGreen : ch == 0 ? e.rgbBlue : ch == 1 ? e.rgbGreen : e.rgbRed;
                            sum += wy[j][y] * wx[i][x] * v;
                        }
                    // 1/4096 steps rounded to the nearest: a level or two.
                    ASSERT_NEAR(target.Row(j)[i * channels + ch], sum, 2.0) << i << "," << j << " ch " << ch;
                }
    }
}

TEST(RowReducerTest, ConversionsOfEachSourceFormat)
{
    // A grey 1-bit row of 13 pixels: the 5 pixels of the last byte count.
    const RGBQUAD twoGreys[2] = {{0, 10, 0, 0}, {0, 200, 0, 0}};
    const BYTE bits[2] = {0x00, 0xF8};
    CRowReducer grey;
    ASSERT_EQ(grey.Init(SIZE{13, 1}, SIZE{13, 1}, 1, true, twoGreys, false), 0);
    EXPECT_EQ(grey.GetTargetBitCount(), 8);
    BYTE row[16] = {};
    grey.ConvertRow(bits, row);
    for (int x = 0; x < 13; ++x)
        EXPECT_EQ(row[x], x >= 8 ? 200 : 10) << x;

    // 5-5-5 white reads 255 in the vertical path and 248 in a plain row.
    const WORD white555[1] = {0x7FFF};
    CRowReducer fifteen;
    ASSERT_EQ(fifteen.Init(SIZE{1, 1}, SIZE{1, 1}, 16, false, nullptr, false), 0);
    BYTE pixel[4] = {};
    EXPECT_EQ(fifteen.PushRow(reinterpret_cast<const BYTE*>(white555), pixel), 1);
    EXPECT_EQ(pixel[0], 255);
    fifteen.ConvertRow(reinterpret_cast<const BYTE*>(white555), pixel);
    EXPECT_EQ(pixel[0], 248);

    // Reduced horizontally only, 4-bit through the palette.
    RGBQUAD sixteen[16] = {};
    for (int i = 0; i < 16; ++i)
        sixteen[i] = RGBQUAD{static_cast<BYTE>(i * 16), 0, 0, 0};
    CRowReducer nibbles;
    ASSERT_EQ(nibbles.Init(SIZE{4, 1}, SIZE{2, 1}, 4, false, sixteen, false), 0);
    const BYTE four[2] = {0x13, 0x57};
    BYTE halves[8] = {};
    nibbles.ConvertRow(four, halves);
    EXPECT_EQ(halves[0], 16);                         // the first half box: pixel 0
    EXPECT_EQ(halves[3], (3 * 16 + 5 * 16 + 1) / 2);  // pixels 1 and 2
}

TEST(RowReducerTest, RefusesWhatItCannotReduce)
{
    const RGBQUAD palette[256] = {};
    CRowReducer reducer;
    EXPECT_EQ(reducer.Init(SIZE{4, 4}, SIZE{5, 4}, 24, false, nullptr, false), -1);
    EXPECT_EQ(reducer.Init(SIZE{4, 4}, SIZE{0, 4}, 24, false, nullptr, false), -1);
    EXPECT_EQ(reducer.Init(SIZE{4, 4}, SIZE{2, 2}, 32, false, nullptr, false), -1);
    EXPECT_EQ(reducer.Init(SIZE{4, 4}, SIZE{2, 2}, 8, false, nullptr, false), -1);
    BYTE row[16] = {}, out[16] = {};
    EXPECT_EQ(reducer.PushRow(row, out), 0);
    EXPECT_EQ(reducer.Init(SIZE{4, 4}, SIZE{2, 2}, 8, false, palette, false), 0);
}

TEST(RowReducerTest, SharpeningDelaysRowsByOneAndKeepsUniformImages)
{
    CRowReducer reducer;
    ASSERT_EQ(reducer.Init(SIZE{8, 8}, SIZE{4, 4}, 24, false, nullptr, true), 0);
    std::vector<BYTE> uniform(24, 77);
    std::vector<BYTE> out(4 * 12, 0);
    std::vector<int> answers;
    LONG made = 0;
    for (int y = 0; y < 9; ++y) {
        answers.push_back(reducer.PushRow(uniform.data(), out.data() + 12 * std::min<LONG>(made, 3)));
        made += answers.back();
    }
    // The first completed row comes out one push later; the pushes after
    // the last row flush it once.
    EXPECT_EQ(answers, (std::vector<int>{0, 0, 1, 0, 1, 0, 1, 1, 0}));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](BYTE b) { return b == 77; }));
}

TEST(SharpenRingTest, SharpensInnerPixelsWithTheThreeByThreeKernel)
{
    CSharpenRing ring;
    ring.Init(3, 3, 8);
    const BYTE rows[3][4] = {{10, 20, 30}, {40, 50, 60}, {70, 80, 200}};
    BYTE out[4] = {};
    EXPECT_EQ(ring.Push(rows[0], out), 0);
    EXPECT_EQ(ring.Push(rows[1], out), 1);
    EXPECT_EQ(std::vector<BYTE>(out, out + 3), std::vector<BYTE>(rows[0], rows[0] + 3));
    EXPECT_EQ(ring.Push(rows[2], out), 1);
    const int s = 28 * 50 - 2 * (40 + 60 + 20 + 80) - (10 + 30 + 70 + 200);
    EXPECT_EQ(out[0], 40);
    EXPECT_EQ(out[1], (s + 7) / 16);
    EXPECT_EQ(out[2], 60);
    EXPECT_EQ(ring.Push(rows[2], out), 1);
    EXPECT_EQ(std::vector<BYTE>(out, out + 3), std::vector<BYTE>(rows[2], rows[2] + 3));
    EXPECT_EQ(ring.Push(rows[2], out), 0);

    // Clamped both ways; images of two rows or columns pass unchanged.
    ring.Init(3, 3, 8);
    const BYTE bright[3][4] = {{0, 0, 0}, {0, 255, 0}, {0, 0, 0}};
    ring.Push(bright[0], out);
    ring.Push(bright[1], out);
    ring.Push(bright[2], out);
    EXPECT_EQ(out[1], 255);
    ring.Init(2, 5, 8);
    EXPECT_EQ(ring.Push(bright[1], out), 1);
    EXPECT_EQ(out[1], 255);
}
