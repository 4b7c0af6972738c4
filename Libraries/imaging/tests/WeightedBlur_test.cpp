#include "imaging/buffer/PixelFormat.h"
#include "imaging/filters/blur/WeightedBlur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

BITMAPINFOHEADER Header(LONG width, LONG height, int bits)
{
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    return h;
}

// A buffer of rows of the Windows row length, as samples of type T.
struct Rows {
    Rows(LONG w, LONG h, int bits) : header(Header(w, h, bits)), stride(GetWindowsStride(w, bits)), bytes(stride * h) {}
    template <typename T>
    T* Row(LONG y) { return reinterpret_cast<T*>(bytes.data() + stride * static_cast<size_t>(y)); }
    BITMAPINFOHEADER header;
    SIZE_T stride;
    std::vector<BYTE> bytes;
};

// The blur in double precision, one pass at a time, each pass truncated.
std::vector<double> ReferencePass(const std::vector<double>& in, LONG w, LONG h, int radius, bool horizontal)
{
    std::vector<double> out(in.size());
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            double sum = 0, weights = 0;
            for (int d = -radius; d <= radius; ++d) {
                const LONG xx = horizontal ? x + d : x, yy = horizontal ? y : y + d;
                if (xx < 0 || xx >= w || yy < 0 || yy >= h)
                    continue;
                const double weight = std::pow(radius + 1 - std::abs(d), 2.0);
                sum += weight * in[static_cast<size_t>(yy) * w + xx];
                weights += weight;
            }
            out[static_cast<size_t>(y) * w + x] = std::trunc(sum / weights);
        }
    return out;
}

std::vector<double> ReferenceBlur(const std::vector<double>& plane, LONG w, LONG h, int radius)
{
    return ReferencePass(ReferencePass(plane, w, h, radius, true), w, h, radius, false);
}

struct ProgressLog {
    std::vector<DWORD> percents;
    size_t cancelAt = SIZE_MAX;
};

INT Record(void* context, DWORD done, DWORD total)
{
    auto* log = static_cast<ProgressLog*>(context);
    EXPECT_EQ(total, 100u);
    log->percents.push_back(done);
    return log->percents.size() < log->cancelAt;
}

} // namespace

TEST(WeightedBlurTest, MatchesTheReferenceForEveryFormat)
{
    struct Case {
        int bits, radius, channels, pixelSamples;
    };
    const Case cases[] = {{8, 1, 1, 1}, {24, 1, 3, 3}, {24, 3, 3, 3}, {16, 2, 1, 1}, {64, 2, 3, 4}, {8, 9, 1, 1}};
    const LONG w = 7, h = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, radius " << c.radius);
        Rows source(w, h, c.bits), result(w, h, c.bits);
        std::vector<std::vector<double>> planes(c.channels, std::vector<double>(w * h));
        const bool words = c.bits == 16 || c.bits == 64;
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x)
                for (int s = 0; s < c.pixelSamples; ++s) {
                    const unsigned v = (x * 37 + y * 91 + s * 53) % 256 * (words ? 257u : 1u);
                    const size_t at = static_cast<size_t>(x) * c.pixelSamples + s;
                    if (words) {
                        source.Row<WORD>(y)[at] = static_cast<WORD>(v);
                    } else {
                        source.Row<BYTE>(y)[at] = static_cast<BYTE>(v);
                    }
                    if (s < c.channels)
                        planes[s][static_cast<size_t>(y) * w + x] = v;
                }
        std::fill(result.bytes.begin(), result.bytes.end(), BYTE{0xAB});
        ASSERT_EQ(WeightedBlur(&source.header, source.bytes.data(), result.bytes.data(), c.radius, nullptr, nullptr,
                               0.0, 1.0),
                  1);
        for (int ch = 0; ch < c.channels; ++ch) {
            const std::vector<double> expected = ReferenceBlur(planes[ch], w, h, c.radius);
            for (LONG y = 0; y < h; ++y)
                for (LONG x = 0; x < w; ++x) {
                    const size_t at = static_cast<size_t>(x) * c.pixelSamples + ch;
                    const double got = words ? result.Row<WORD>(y)[at] : result.Row<BYTE>(y)[at];
                    ASSERT_EQ(got, expected[static_cast<size_t>(y) * w + x]) << "x " << x << " y " << y << " ch " << ch;
                }
        }
        if (c.bits == 64) {
            for (LONG y = 0; y < h; ++y)
                for (LONG x = 0; x < w; ++x)
                    EXPECT_EQ(result.Row<WORD>(y)[x * 4 + 3], 0);
        }
    }
}

TEST(WeightedBlurTest, RadiusOneUsesWeightsOneFourOne)
{
    // One row: the vertical pass has a single tap and keeps the values.
    Rows source(4, 1, 8), result(4, 1, 8);
    const BYTE values[4] = {10, 200, 31, 90};
    std::memcpy(source.bytes.data(), values, 4);
    ASSERT_EQ(WeightedBlur(&source.header, source.bytes.data(), result.bytes.data(), 1, nullptr, nullptr, 0, 1), 1);
    EXPECT_EQ(result.bytes[0], (4 * 10 + 200) / 5);
    EXPECT_EQ(result.bytes[1], (10 + 4 * 200 + 31) / 6);
    EXPECT_EQ(result.bytes[3], (31 + 4 * 90) / 5);
}

TEST(WeightedBlurTest, UniformImagesStayUniformAtTheLargestRadius)
{
    struct Case {
        int bits;
        unsigned value;
    };
    for (const Case& c : {Case{8, 255}, Case{24, 255}, Case{16, 65535}, Case{64, 65535}}) {
        SCOPED_TRACE(c.bits);
        const LONG w = 300, h = 3;
        Rows source(w, h, c.bits), result(w, h, c.bits);
        const bool words = c.bits == 16 || c.bits == 64;
        const int samples = c.bits / (words ? 16 : 8);
        for (LONG y = 0; y < h; ++y)
            for (LONG i = 0; i < w * samples; ++i)
                words ? void(source.Row<WORD>(y)[i] = static_cast<WORD>(c.value))
                      : void(source.Row<BYTE>(y)[i] = static_cast<BYTE>(c.value));
        ASSERT_EQ(WeightedBlur(&source.header, source.bytes.data(), result.bytes.data(), 248, nullptr, nullptr, 0, 1), 1);
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x)
                for (int s = 0; s < (c.bits == 64 ? 3 : samples); ++s) {
                    const unsigned got = words ? result.Row<WORD>(y)[x * samples + s] : result.Row<BYTE>(y)[x * samples + s];
                    ASSERT_EQ(got, c.value) << x << "," << y;
                }
    }
}

TEST(WeightedBlurTest, RefusesWhatItCannotBlur)
{
    Rows source(4, 4, 24), result(4, 4, 24);
    std::fill(result.bytes.begin(), result.bytes.end(), BYTE{7});
    EXPECT_EQ(WeightedBlur(&source.header, source.bytes.data(), result.bytes.data(), 0, nullptr, nullptr, 0, 1), 0);
    EXPECT_EQ(WeightedBlur(&source.header, source.bytes.data(), result.bytes.data(), 249, nullptr, nullptr, 0, 1), 0);
    EXPECT_EQ(WeightedBlur8(&source.header, source.bytes.data(), nullptr, 2, nullptr, nullptr, 0, 1), 0);
    Rows deep(4, 4, 64);
    EXPECT_EQ(WeightedBlur8(&deep.header, deep.bytes.data(), deep.bytes.data(), 2, nullptr, nullptr, 0, 1), 0);
    for (int bits : {1, 4, 32}) {
        Rows other(4, 4, bits);
        EXPECT_EQ(WeightedBlur(&other.header, other.bytes.data(), other.bytes.data(), 2, nullptr, nullptr, 0, 1), 0);
    }
    BITMAPINFOHEADER topDown = Header(4, -4, 24);
    EXPECT_EQ(WeightedBlur(&topDown, source.bytes.data(), result.bytes.data(), 2, nullptr, nullptr, 0, 1), 0);
    EXPECT_TRUE(std::all_of(result.bytes.begin(), result.bytes.end(), [](BYTE b) { return b == 7; }));
}

TEST(WeightedBlurTest, ReportsInsideTheCallersRangeAndCancels)
{
    Rows source(5, 10, 8), result(5, 10, 8);
    ProgressLog log;
    ASSERT_EQ(WeightedBlur(&source.header, source.bytes.data(), result.bytes.data(), 2, Record, &log, 0.2, 0.6), 1);
    ASSERT_EQ(log.percents.size(), 20u);
    EXPECT_EQ(log.percents.front(), 20u);
    EXPECT_EQ(log.percents[10], 40u);
    EXPECT_EQ(log.percents.back(), 57u);  // (19 / 20 x 0.4 + 0.2) x 100, truncated

    // Cancelled in the horizontal pass: nothing reaches the destination.
    std::fill(result.bytes.begin(), result.bytes.end(), BYTE{9});
    std::fill(source.bytes.begin(), source.bytes.end(), BYTE{100});
    ProgressLog cancel;
    cancel.cancelAt = 3;
    EXPECT_EQ(WeightedBlur(&source.header, source.bytes.data(), result.bytes.data(), 2, Record, &cancel, 0, 1), 0);
    EXPECT_EQ(cancel.percents.size(), 3u);
    EXPECT_TRUE(std::all_of(result.bytes.begin(), result.bytes.end(), [](BYTE b) { return b == 9; }));
}
