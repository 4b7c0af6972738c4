#include "imaging/filters/resample/ResampleByteLines.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The vector paths this processor can run.
std::vector<ResampleVectors> Vectors()
{
    std::vector<ResampleVectors> vectors;
    if (__builtin_cpu_supports("sse4.1"))
        vectors.push_back(ResampleVectors::Sse41);
    if (__builtin_cpu_supports("avx2"))
        vectors.push_back(ResampleVectors::Avx2);
    return vectors;
}

const ResampleKernel kKernels[] = {ResampleKernelBox,     ResampleKernelTriangle, ResampleKernelHermite,
                                   ResampleKernelBell,    ResampleKernelBSpline,  ResampleKernelLanczos3,
                                   ResampleKernelMitchell};

} // namespace

TEST(ResampleWeightTableTest, WeightsSumToOneAndFollowTheMirroredTaps)
{
    for (ResampleKernel kernel : kKernels)
        for (LONG in : {1, 2, 3, 16, 17, 100})
            for (LONG out : {1, 2, 3, 15, 16, 17, 250}) {
                const double support = KernelSupport(kernel);
                const ResampleWeightTable table = BuildResampleWeights(kernel, support, in, out);
                const ResampleTapTable taps = BuildResampleTaps(kernel, support, in, out);
                ASSERT_EQ(table.start.size(), static_cast<size_t>(out));
                ASSERT_EQ(table.taps % 2, 0);
                ASSERT_GE(table.inside, 0);
                ASSERT_GE(table.source.size(), static_cast<size_t>(table.inside + in));
                for (LONG j = 0; j < in; ++j)
                    ASSERT_EQ(table.source[static_cast<size_t>(table.inside + j)], j);
                for (LONG p : table.source) {
                    ASSERT_GE(p, 0);
                    ASSERT_LT(p, in);
                }
                for (size_t i = 0; i < table.start.size(); ++i) {
                    SCOPED_TRACE(testing::Message() << "kernel " << kernel << " " << in << " to " << out << " output " << i);
                    ASSERT_LE(static_cast<size_t>(table.start[i] + table.taps), table.source.size());
                    const int16_t* w = &table.weights[i * static_cast<size_t>(table.taps)];
                    int sum = 0;
                    for (int k = 0; k < table.taps; ++k)
                        sum += w[k];
                    EXPECT_EQ(sum, 1 << kResampleWeightBits);
                    // The same source pixels with the same weights as the
                    // 16.16 tap list, give or take the rounding of both.
                    const size_t count = taps.first[i + 1] - taps.first[i];
                    ASSERT_LE(count, static_cast<size_t>(table.taps));
                    for (size_t k = 0; k < count; ++k) {
                        const ResampleTap& tap = taps.taps[taps.first[i] + k];
                        EXPECT_EQ(table.source[static_cast<size_t>(table.start[i]) + k], tap.index);
                        EXPECT_NEAR(w[k], tap.weight / 4.0, 2.0 + 0.5 * count);
                    }
                    for (size_t k = count; k < static_cast<size_t>(table.taps); ++k)
                        EXPECT_EQ(w[k], 0);
                    ASSERT_EQ(table.used[i] % 2, 0);
                    ASSERT_LE(table.used[i], table.taps);
                    for (int k = table.used[i]; k < table.taps; ++k)
                        EXPECT_EQ(w[k], 0);
                }
            }
}

TEST(ResampleByteLinesTest, VectorLinesGiveThePlainBytes)
{
    std::mt19937 random(31);
    for (int channels : {1, 3, 4})
        for (ResampleKernel kernel : {ResampleKernelTriangle, ResampleKernelLanczos3, ResampleKernelMitchell})
            // Odd and even source widths, enlarged and reduced.
            for (LONG in : {1, 2, 3, 15, 16, 17, 61})
                for (LONG out : {1, 2, 3, 15, 16, 17, 40}) {
                    const ResampleWeightTable table = BuildResampleWeights(kernel, KernelSupport(kernel), in, out);
                    std::vector<BYTE> line(static_cast<size_t>(in * channels));
                    for (BYTE& b : line)
                        b = static_cast<BYTE>(random() % 4 ? random() : (random() % 2 ? 255 : 0));
                    std::vector<BYTE> padded(table.source.size() * channels + kPaddedLineSlack);
                    PadByteLine(line.data(), table, channels, padded.data(), in);
                    for (size_t p = 0; p < table.source.size(); ++p)
                        for (int c = 0; c < channels; ++c)
                            ASSERT_EQ(padded[p * channels + c], line[table.source[p] * channels + c]);
                    // A guard byte after the output shows a write past its end.
                    std::vector<BYTE> plain(out * channels + 1, 0xA5);
                    ResampleByteLine(padded.data(), table, channels, plain.data(), ResampleVectors::None);
                    EXPECT_EQ(plain.back(), 0xA5);
                    for (ResampleVectors vectors : Vectors()) {
                        std::vector<BYTE> vector(out * channels + 1, 0xA5);
                        ResampleByteLine(padded.data(), table, channels, vector.data(), vectors);
                        EXPECT_EQ(plain, vector) << channels << " channels, kernel " << kernel << ", " << in << " to "
                                                 << out << ", vectors " << static_cast<int>(vectors);
                    }
                }
}

TEST(ResampleByteLinesTest, VectorRowSumsGiveThePlainBytesAndClamp)
{
    std::mt19937 random(17);
    const int one = 1 << kResampleWeightBits;
    struct Case {
        std::vector<int16_t> weights;
    } cases[] = {
        {{static_cast<int16_t>(one), 0}},
        {{static_cast<int16_t>(one / 2), static_cast<int16_t>(one / 2)}},
        // Lobes strong enough to go below 0 and above 255.
        {{static_cast<int16_t>(-one / 2), static_cast<int16_t>(one), static_cast<int16_t>(one), static_cast<int16_t>(-one / 2)}},
        {{1000, 2000, 3000, 4000, 3000, 2000, 1000, static_cast<int16_t>(one - 16000)}},
    };
    for (const Case& c : cases)
        for (size_t values : {1u, 2u, 3u, 15u, 16u, 17u, 31u, 32u, 33u, 47u, 81u}) {
            const int taps = static_cast<int>(c.weights.size());
            std::vector<std::vector<BYTE>> rows(c.weights.size(), std::vector<BYTE>(values));
            std::vector<const BYTE*> pointers;
            for (auto& row : rows) {
                for (BYTE& b : row)
                    b = static_cast<BYTE>(random() % 3 ? random() : (random() % 2 ? 255 : 0));
                pointers.push_back(row.data());
            }
            std::vector<BYTE> plain(values + 1, 0xA5);
            ResampleByteRows(pointers.data(), c.weights.data(), taps, values, plain.data(), ResampleVectors::None);
            EXPECT_EQ(plain.back(), 0xA5);
            for (ResampleVectors vectors : Vectors()) {
                std::vector<BYTE> vector(values + 1, 0xA5);
                ResampleByteRows(pointers.data(), c.weights.data(), taps, values, vector.data(), vectors);
                EXPECT_EQ(plain, vector) << taps << " taps, " << values << " values, vectors "
                                         << static_cast<int>(vectors);
            }
            // The plain path against the formula, clamping included.
            for (size_t v = 0; v < values; ++v) {
                int sum = 0;
                for (int k = 0; k < taps; ++k)
                    sum += c.weights[static_cast<size_t>(k)] * rows[static_cast<size_t>(k)][v];
                ASSERT_EQ(plain[v], std::clamp((sum + one / 2) >> kResampleWeightBits, 0, 255)) << v;
            }
        }
}
