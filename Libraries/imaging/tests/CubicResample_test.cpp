#include "imaging/buffer/DIB.h"
#include "imaging/filters/resample/CubicResample.h"
#include "imaging/filters/resample/EdgeDirectedRefine.h"
#include "imaging/filters/resample/ResampleParams.h"
#include "imaging/filters/resample/ResampleTables.h"
#include "imaging/filters/resample/Resample.h"
#include "imaging/helpers/ParallelRows.h"
#include "imaging/tests/DibTestSupport.h"

#include <cmath>
#include <numbers>
#include <vector>

using CubicResampleTest = DibFactoryTest;

namespace {

INT StopAtOnce(void*, DWORD, DWORD) { return 0; }

BITMAP Describe(const CDIBPtr& image)
{
    BITMAP b{};
    b.bmWidth = image->GetWidth();
    b.bmHeight = image->GetHeight();
    b.bmWidthBytes = static_cast<LONG>(image->GetStride());
    b.bmPlanes = 1;
    b.bmBitsPixel = static_cast<WORD>(image->GetBitCount());
    b.bmBits = image->GetPixels();
    return b;
}

CubicJob JobFor(const CDIBPtr& source, const CDIBPtr& destination, float sharpness)
{
    CubicJob job;
    job.source = Describe(source);
    job.destination = Describe(destination);
    job.sharpness = sharpness;
    return job;
}

void Fill24(const CDIBPtr& image, int (*value)(LONG x, LONG y, int c))
{
    for (LONG y = 0; y < image->GetHeight(); ++y)
        for (LONG x = 0; x < image->GetWidth(); ++x)
            for (int c = 0; c < 3; ++c)
                image->GetRow(y)[3 * x + c] = static_cast<BYTE>(value(x, y, c));
}

// The 5 x 5 cubic in double precision with exact weights.
double Reference5x5(const CDIBPtr& source, LONG dw, LONG dh, LONG x, LONG y, int c, double s)
{
    const LONG sw = source->GetWidth(), sh = source->GetHeight();
    const double fx = double(sw) / dw, fy = double(sh) / dh;
    const double u = x * fx + (fx - 1) / 2, v = y * fy + (fy - 1) / 2;
    const LONG cc = std::clamp<LONG>(LONG(std::floor(u + 0.5)), 0, sw - 1);
    const LONG rr = std::clamp<LONG>(LONG(std::floor(v + 0.5)), 0, sh - 1);
    double sum = 0;
    for (LONG j = -2; j <= 2; ++j)
        for (LONG i = -2; i <= 2; ++i) {
            const double w = SharpnessCubic(std::fabs(v - (rr + j)), s) * SharpnessCubic(std::fabs(u - (cc + i)), s);
            sum += w * source->GetRow(std::clamp<LONG>(rr + j, 0, sh - 1))[3 * std::clamp<LONG>(cc + i, 0, sw - 1) + c];
        }
    return sum;
}

// The widened window of strong reductions over the whole 2-D footprint in
// double precision: the fixed Catmull-Rom table at |distance| x 512 / radius
// on the taps inside the image, normalised by their weight.
double ReferenceReduction(const CDIBPtr& source, LONG dw, LONG dh, LONG x, LONG y, int c)
{
    const auto& table = GetResampleTables().catmullRomFixed;
    auto window = [&](double centre, LONG size, LONG out) {
        const double radius = std::min({2.0 * size / out, size / 2.0 - 1.0, 16.0});
        std::vector<std::pair<LONG, double>> taps;
        for (LONG i = std::max<LONG>(0, LONG(centre - radius) + 1); i <= std::min<LONG>(size - 1, LONG(centre + radius)); ++i) {
            const auto index = static_cast<size_t>(std::fabs(i - centre) * 512.0 / radius);
            taps.push_back({i, index < 512 ? table[index] : 0.0});
        }
        return taps;
    };
    const LONG sw = source->GetWidth(), sh = source->GetHeight();
    double sum = 0, weights = 0;
    for (const auto& [sy, wy] : window(y * double(sh) / dh, sh, dh))
        for (const auto& [sx, wx] : window(x * double(sw) / dw, sw, dw)) {
            sum += wy * wx * source->GetRow(sy)[3 * sx + c];
            weights += wy * wx;
        }
    return sum / weights;
}

} // namespace

TEST(ResampleTablesTest, TablesAndKernels)
{
    const ResampleTables& t = GetResampleTables();
    EXPECT_EQ(t.logarithm[0], 0);
    EXPECT_EQ(t.logarithm[255], 255);
    EXPECT_EQ(t.logarithm[150], 230);
    EXPECT_EQ(t.lanczosFixed[0], 1024);
    for (size_t i : {64u, 128u, 256u, 435u, 700u, 737u}) {
        const double x = i / 256.0, px = std::numbers::pi * x;
        const double expected = std::sin(px) * std::sin(px / 3) / (px * px / 3);
        EXPECT_NEAR(Lanczos3Kernel(static_cast<float>(x)), expected, 1e-5) << x;
        EXPECT_NEAR(t.lanczosFloat[i], expected, 1e-5) << x;
        EXPECT_EQ(t.lanczosFixed[i], static_cast<INT>(t.lanczosFloat[i] * 1024.0f + 0.5f)) << x;
    }
    EXPECT_EQ(Lanczos3Kernel(3.0f), 0.0f);
    EXPECT_EQ(t.catmullRomFixed[0], 1024);
    EXPECT_EQ(t.catmullRomFixed[256], 0);

    // The sharpness line: 1.5 is Catmull-Rom, 0 the cubic B-spline, and
    // every member sums to 1 over the integer taps.
    for (double d : {0.0, 0.3, 1.0, 1.4, 1.99}) {
        const double keys = d < 1 ? (1.5 * d - 2.5) * d * d + 1 : ((-0.5 * d + 2.5) * d - 4) * d + 2;
        EXPECT_NEAR(SharpnessCubic(d, 1.5), keys, 1e-12) << d;
        const double bspline = d < 1 ? (3 * d * d * d - 6 * d * d + 4) / 6 : std::pow(2 - d, 3) / 6;
        EXPECT_NEAR(SharpnessCubic(d, 0.0), bspline, 1e-12) << d;
    }
    for (double s : {0.0, 0.7, 1.5})
        for (double offset : {0.0, 0.25, 0.5}) {
            double sum = 0;
            for (int k = -2; k <= 2; ++k)
                sum += SharpnessCubic(std::fabs(offset - k), s);
            EXPECT_NEAR(sum, 1.0, 1e-12) << s << " " << offset;
        }
}

TEST_F(CubicResampleTest, FiveByFiveModeMatchesTheReference)
{
    CDIBPtr source = factory->GetDIB(10, 9, 24, 0, nullptr, nullptr, false, 0);
    Fill24(source, [](LONG x, LONG y, int c) { return int((x * 41 + y * 23 + c * 70) % 256); });
    for (float sharpness : {0.0f, 1.0f, 1.5f}) {
        SCOPED_TRACE(sharpness);
        for (auto [dw, dh] : {std::pair<LONG, LONG>{16, 14}, {9, 8}, {10, 9}}) {
            CDIBPtr destination = factory->GetDIB(dw, dh, 24, 0, nullptr, nullptr, false, 0);
            ASSERT_EQ(CubicResample8(JobFor(source, destination, sharpness), false), 0);
            for (LONG y = 0; y < dh; ++y)
                for (LONG x = 0; x < dw; ++x)
                    for (int c = 0; c < 3; ++c) {
                        const double expected = std::clamp(Reference5x5(source, dw, dh, x, y, c, sharpness), 0.0, 255.0);
                        // Weights in 1/1024 and a truncated sum: within 2.
                        ASSERT_NEAR(destination->GetRow(y)[3 * x + c], expected, 2.0) << x << "," << y;
                    }
        }
    }
}

TEST_F(CubicResampleTest, ConstantImagesStayConstantAndIdentityKeepsPixels)
{
    struct Case {
        LONG sw, sh, dw, dh;
        int bits;
    };
    // Enlarging (the 5 x 5 mode) and strong reductions (the window).
    for (const Case c : {Case{12, 11, 20, 18, 24}, Case{30, 28, 9, 8, 24}, Case{12, 11, 20, 18, 64},
                         Case{30, 28, 9, 8, 64}}) {
        SCOPED_TRACE(testing::Message() << c.dw << "x" << c.dh << " " << c.bits);
        CDIBPtr source = factory->GetDIB(c.sw, c.sh, c.bits, 0, nullptr, nullptr, false, 0);
        CDIBPtr destination = factory->GetDIB(c.dw, c.dh, c.bits, 0, nullptr, nullptr, false, 0);
        const int level = c.bits == 64 ? 50000 : 200;
        for (LONG y = 0; y < c.sh; ++y)
            for (LONG x = 0; x < c.sw * (c.bits == 64 ? 4 : 3); ++x) {
                if (c.bits == 64)
                    reinterpret_cast<WORD*>(source->GetRow(y))[x] = static_cast<WORD>(level);
                else
                    source->GetRow(y)[x] = static_cast<BYTE>(level);
            }
        const CubicJob job = JobFor(source, destination, 1.0f);
        ASSERT_EQ(c.bits == 64 ? CubicResample16(job) : CubicResample8(job, false), 0);
        for (LONG y = 0; y < c.dh; ++y)
            for (LONG x = 0; x < c.dw; ++x)
                for (int ch = 0; ch < 3; ++ch) {
                    const int got = c.bits == 64 ? reinterpret_cast<WORD*>(destination->GetRow(y))[4 * x + ch]
                                                 : destination->GetRow(y)[3 * x + ch];
                    // Weights rounded to 1/1024 need not sum to exactly 1.
                    ASSERT_NEAR(got, level, 1) << x << "," << y;
                }
    }
    // At scale 1 Catmull-Rom (sharpness 1.5) reproduces every pixel: the
    // taps fall on source pixels, where it is 1 and 0.
    CDIBPtr source = factory->GetDIB(12, 9, 24, 0, nullptr, nullptr, false, 0);
    Fill24(source, [](LONG x, LONG y, int c) { return int((x * 29 + y * 53 + c * 11) % 256); });
    CDIBPtr same = factory->GetDIB(12, 9, 24, 0, nullptr, nullptr, false, 0);
    ASSERT_EQ(CubicResample8(JobFor(source, same, 1.5f), false), 0);
    EXPECT_TRUE(SameRows(source, same));
}

TEST_F(CubicResampleTest, StrongReductionsUseTheNormalisedWindow)
{
    CDIBPtr source = factory->GetDIB(64, 48, 24, 0, nullptr, nullptr, false, 0);
    Fill24(source, [](LONG x, LONG, int c) { return x < 32 ? 10 + c : 240 - c; });
    CDIBPtr destination = factory->GetDIB(16, 12, 24, 0, nullptr, nullptr, false, 0);
    ASSERT_EQ(CubicResample8(JobFor(source, destination, 1.0f), false), 0);
    for (LONG y = 0; y < 12; ++y) {
        // Flat areas keep their level; the window straddles the edge only
        // in the middle (where Catmull-Rom rings).
        EXPECT_EQ(destination->GetRow(y)[0], 10);
        EXPECT_EQ(destination->GetRow(y)[3 * 3 + 1], 11);
        EXPECT_EQ(destination->GetRow(y)[3 * 15 + 2], 238);
        EXPECT_EQ(destination->GetRow(y)[3 * 11], 240);
    }
}

TEST_F(CubicResampleTest, StrongReductionsMatchTheWholeWindowInDoublePrecision)
{
    // Detail at every scale, so a window shifted by one tap or a row summed
    // with the wrong weight shows.
    CDIBPtr source = factory->GetDIB(211, 157, 24, 0, nullptr, nullptr, false, 0);
    Fill24(source, [](LONG x, LONG y, int c) { return int((x * x * 3 + y * y * 5 + x * y + c * 77) % 256); });
    for (auto [w, h] : {std::pair<LONG, LONG>{40, 30}, {9, 8}, {120, 17}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        CDIBPtr destination = factory->GetDIB(w, h, 24, 0, nullptr, nullptr, false, 0);
        ASSERT_EQ(CubicResample8(JobFor(source, destination, 1.0f), false), 0);
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const double expected = std::clamp(std::floor(ReferenceReduction(source, w, h, x, y, c) + 0.5), 0.0, 255.0);
                    // Single-precision sums may fall on the other side of a
                    // half.
                    ASSERT_NEAR(destination->GetRow(y)[3 * x + c], expected < 1 ? 0 : expected, 1.0) << x << " " << y << " " << c;
                }
    }
}

TEST_F(CubicResampleTest, SmallSizesAndBadSharpnessAreLeftAlone)
{
    CDIBPtr source = factory->GetDIB(7, 9, 24, 0, nullptr, nullptr, false, 0);
    CDIBPtr destination = factory->GetDIB(12, 12, 24, 0, nullptr, nullptr, false, 0);
    FillPattern(destination, 5);
    CDIBPtr before = factory->GetDIB(12, 12, 24, 0, nullptr, nullptr, false, 0);
    FillPattern(before, 5);
    EXPECT_EQ(CubicResample8(JobFor(source, destination, 1.0f), false), 1);
    CDIBPtr wide = factory->GetDIB(9, 9, 24, 0, nullptr, nullptr, false, 0);
    EXPECT_EQ(CubicResample8(JobFor(wide, destination, 1.6f), false), 1);
    EXPECT_TRUE(SameRows(destination, before));
    RefineJob refine;
    refine.cubic = JobFor(source, destination, 1.0f);
    refine.lastRow = 11, refine.rowCount = 12;
    EXPECT_EQ(RefineEnlargement8(refine), 1);
    EXPECT_TRUE(SameRows(destination, before));
}

TEST_F(CubicResampleTest, DriverRefusesWhatItCannotResize)
{
    CDIBPtr rgb = factory->GetDIB(10, 10, 24, 0, nullptr, nullptr, false, 0);
    CDIBPtr rgba = factory->GetDIB(20, 20, 32, 0, nullptr, nullptr, false, 0);
    CDIBPtr deep = factory->GetDIB(20, 20, 64, 0, nullptr, nullptr, false, 0);
    CDIBPtr same = factory->GetDIB(10, 10, 24, 0, nullptr, nullptr, false, 0);
    EXPECT_EQ(HighQualityCubicResize(rgba, rgba, 1.0f, false, nullptr, nullptr), 0);
    EXPECT_EQ(HighQualityCubicResize(rgb, deep, 1.0f, false, nullptr, nullptr), 0);
    EXPECT_EQ(HighQualityCubicResize(rgb, same, 1.0f, false, nullptr, nullptr), 0);
    EXPECT_EQ(HighQualityCubicResize(rgb, CDIBPtr(), 1.0f, false, nullptr, nullptr), 0);
}

TEST_F(CubicResampleTest, RefinementLeavesFlatAreasAndSharpensEdges)
{
    for (int bits : {24, 64}) {
        SCOPED_TRACE(bits);
        const int full = bits == 64 ? 65535 : 255;
        const int samples = bits == 64 ? 4 : 3;
        CDIBPtr source = factory->GetDIB(12, 12, bits, 0, nullptr, nullptr, false, 0);
        for (LONG y = 0; y < 12; ++y)
            for (LONG x = 0; x < 12; ++x)
                for (int c = 0; c < samples; ++c) {
                    const int v = c == 3 ? 0 : x < 6 ? full / 10 : full - full / 10;
                    if (bits == 64)
                        reinterpret_cast<WORD*>(source->GetRow(y))[4 * x + c] = static_cast<WORD>(v);
                    else
                        source->GetRow(y)[3 * x + c] = static_cast<BYTE>(v);
                }
        CDIBPtr cubicOnly = factory->GetDIB(48, 48, bits, 0, nullptr, nullptr, false, 0);
        CDIBPtr refined = factory->GetDIB(48, 48, bits, 0, nullptr, nullptr, false, 0);
        const CubicJob job = JobFor(source, cubicOnly, 1.0f);
        ASSERT_EQ(bits == 64 ? CubicResample16(job) : CubicResample8(job, false), 0);
        ASSERT_EQ(HighQualityCubicResize(source, refined, 1.0f, false, nullptr, nullptr), 1);
        auto at = [&](const CDIBPtr& image, LONG x, LONG y) {
            return bits == 64 ? int(reinterpret_cast<WORD*>(image->GetRow(y))[4 * x])
                              : int(image->GetRow(y)[3 * x]);
        };
        int changed = 0;
        for (LONG y = 0; y < 48; ++y)
            for (LONG x = 0; x < 48; ++x) {
                const bool nearEdge = x >= 16 && x < 32;
                if (!nearEdge)
                    ASSERT_EQ(at(refined, x, y), at(cubicOnly, x, y)) << "flat area at " << x << "," << y;
                else
                    changed += at(refined, x, y) != at(cubicOnly, x, y);
                ASSERT_GE(at(refined, x, y), 0);
                ASSERT_LE(at(refined, x, y), full);
            }
        EXPECT_GT(changed, 0) << "the edge is re-sampled";
    }
}

TEST_F(CubicResampleTest, RefinementRunsFromTheLastRowAndStopsOnCancel)
{
    CDIBPtr source = factory->GetDIB(10, 10, 24, 0, nullptr, nullptr, false, 0);
    Fill24(source, [](LONG x, LONG y, int) { return (x + y) % 2 ? 250 : 5; });
    CDIBPtr cubic = factory->GetDIB(30, 30, 24, 0, nullptr, nullptr, false, 0);
    ASSERT_EQ(CubicResample8(JobFor(source, cubic, 1.0f), false), 0);
    CDIBPtr refined = factory->GetDIB(30, 30, 24, 0, nullptr, nullptr, false, 0);
    for (LONG y = 0; y < 30; ++y)
        std::memcpy(refined->GetRow(y), cubic->GetRow(y), refined->GetStride());
    RefineJob job;
    job.cubic = JobFor(source, refined, 1.0f);
    job.cubic.progress = StopAtOnce;
    job.lastRow = 29, job.rowCount = 30;
    EXPECT_EQ(RefineEnlargement8(job), 0);
    EXPECT_NE(std::memcmp(refined->GetRow(29), cubic->GetRow(29), 90), 0) << "the last row was refined";
    for (LONG y = 0; y < 29; ++y)
        ASSERT_EQ(std::memcmp(refined->GetRow(y), cubic->GetRow(y), 90), 0) << y;
}

TEST(EdgeDirectedRefineTest, PythagoreanSumAndColourRegion)
{
    EXPECT_NEAR(PythagoreanSum(3, 4), 5.0f, 0.02f);
    EXPECT_NEAR(PythagoreanSum(-30, 0.5f), 30.0f, 0.01f);
    EXPECT_FLOAT_EQ(PythagoreanSum(0.005f, 0.001f), 0.005f) << "too short to refine";
    EXPECT_EQ(ColourRegionDivisor(200, 150, 120), 1.0f);  // a = 14, b = -17: rho 22, theta 140.5
    EXPECT_EQ(ColourRegionDivisor(128, 128, 128), 3.0f);
    EXPECT_EQ(ColourRegionDivisor(255, 0, 0), 3.0f) << "a above 130";
}

TEST_F(CubicResampleTest, ResampleModeSevenRunsTheHighQualityResize)
{
    CDIBPtr source = factory->GetDIB(12, 10, 24, 0, nullptr, nullptr, false, 0);
    Fill24(source, [](LONG x, LONG y, int c) { return int((x * 37 + y * 19 + c * 90) % 256); });
    struct Case {
        LONG width, height;
        float sharpening;
        bool highQuality;
    };
    const Case cases[] = {{32, 25, 1.0f, true}, {32, 25, 9.0f, true}, {4, 25, 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " sharpening " << c.sharpening);
        CResampleParams params;
        params.Width = c.width, params.Height = c.height, params.Mode = 7, params.Sharpening = c.sharpening;
        CDIBPtr result;
        CResample filter;
        ASSERT_TRUE(filter.Run(result, source, params));
        CDIBPtr expected = factory->GetDIB(c.width, c.height, 24, 0, nullptr, nullptr, false, 0);
        if (c.highQuality) {
            ASSERT_EQ(HighQualityCubicResize(source, expected, std::min(c.sharpening, 1.5f), false, nullptr, nullptr), 1);
        } else {
            params.Mode = 5;
            CResample lanczos;
            CDIBPtr other;
            expected = lanczos.Run(other, source, params);
        }
        EXPECT_TRUE(SameRows(result, expected));
    }
    CDIBPtr direct = factory->GetDIB(30, 25, 24, 0, nullptr, nullptr, false, 0);
    EXPECT_EQ(HighQualityCubicResize(source, direct, 1.6f, false, nullptr, nullptr), 0)
        << "a sharpness out of range writes nothing, so it is no result";
}

TEST_F(CubicResampleTest, ResultsDoNotDependOnTheThreadCount)
{
    CDIBPtr source = factory->GetDIB(90, 70, 24, 0, nullptr, nullptr, false, 0);
    Fill24(source, [](LONG x, LONG y, int c) { return int((x * x + y * 7 + c * 31) % 256); });
    for (auto [w, h] : {std::pair<LONG, LONG>{200, 150}, {20, 16}}) {
        SCOPED_TRACE(w);
        CDIBPtr one = factory->GetDIB(w, h, 24, 0, nullptr, nullptr, false, 0);
        CDIBPtr many = factory->GetDIB(w, h, 24, 0, nullptr, nullptr, false, 0);
        {
            ParallelRowsLimit limit(1);
            ASSERT_EQ(HighQualityCubicResize(source, one, 0.8f, true, nullptr, nullptr), 1);
        }
        {
            ParallelRowsLimit limit(7);
            ASSERT_EQ(HighQualityCubicResize(source, many, 0.8f, true, nullptr, nullptr), 1);
        }
        for (LONG y = 0; y < h; ++y)
            ASSERT_EQ(std::memcmp(one->GetRow(y), many->GetRow(y), 3 * static_cast<size_t>(w)), 0) << y;
    }
}
