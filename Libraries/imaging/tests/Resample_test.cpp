#include "imaging/filters/resample/Resample.h"

#include "imaging/buffer/DIB.h"
#include "imaging/filters/resample/ResampleKernels.h"
#include "imaging/filters/resample/ResampleParams.h"
#include "imaging/helpers/ParallelRows.h"
#include "imaging/tests/DibTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

CDIBPtr Resample(const CDIBPtr& source, LONG width, LONG height, int mode)
{
    CResampleParams params;
    params.Width = width;
    params.Height = height;
    params.Mode = mode;
    CDIBPtr result;
    CResample filter;
    return filter.Run(result, source, params);
}

CDIBPtr Uniform(CDIBFactory& factory, LONG w, LONG h, int bits, BYTE value)
{
    CDIBPtr dib = bits == 8 ? factory.CreateGrey8(w, h, nullptr)
                            : factory.GetDIB(w, h, bits, 0, nullptr, nullptr, false, 0);
    for (LONG y = 0; y < h; ++y)
        std::memset(dib->GetRow(y), value, dib->GetStride());
    return dib;
}

// A smooth picture with some detail: differences stay small after
// filtering, so fixed-point rounding is the only error.
CDIBPtr Picture(CDIBFactory& factory, LONG w, LONG h)
{
    CDIBPtr dib = factory.GetDIB(w, h, 24, 0, nullptr, nullptr, false, 0);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                dib->GetRow(y)[x * 3 + c] =
                    static_cast<BYTE>(128 + 100 * std::sin(0.21 * x + 0.13 * y + c) * std::cos(0.05 * x * (c + 1)));
    return dib;
}

LONG Mirror(LONG j, LONG size)
{
    LONG m = std::abs(j);
    if (m >= size)
        m = 2 * size - m - 1;
    return std::clamp<LONG>(m, 0, size - 1);
}

// The kernel's weights along one axis in double precision, normalised.
std::vector<std::vector<std::pair<LONG, double>>> Weights(ResampleKernel kernel, LONG in, LONG out)
{
    const double scale = static_cast<double>(out) / in, support = KernelSupport(kernel);
    std::vector<std::vector<std::pair<LONG, double>>> all(static_cast<size_t>(out));
    for (LONG r = 0; r < out; ++r) {
        const double c = scale >= 1 ? (r + 0.5) / scale - 0.5 : r / scale;
        const double reach = scale >= 1 ? support : support / scale;
        double sum = 0;
        for (LONG j = static_cast<LONG>(std::ceil(c - reach)); j <= static_cast<LONG>(std::floor(c + reach)); ++j) {
            const double w = scale >= 1 ? KernelWeight(kernel, c - j) : KernelWeight(kernel, (c - j) * scale);
            all[static_cast<size_t>(r)].push_back({Mirror(j, in), w});
            sum += w;
        }
        for (auto& tap : all[static_cast<size_t>(r)])
            tap.second /= sum;
    }
    return all;
}

double Reference(const CDIBPtr& source, ResampleKernel kernel, LONG w, LONG h, LONG x, LONG y, int c)
{
    const auto columns = Weights(kernel, source->GetWidth(), w);
    const auto rows = Weights(kernel, source->GetHeight(), h);
    double value = 0;
    for (const auto& [sy, wy] : rows[static_cast<size_t>(y)])
        for (const auto& [sx, wx] : columns[static_cast<size_t>(x)])
            value += wy * wx * source->GetRow(sy)[sx * 3 + c];
    return value;
}

} // namespace

TEST(ResampleKernelTest, KernelValuesAtKnownPoints)
{
    struct Case {
        ResampleKernel kernel;
        double support, at0, atHalf, at1;
    } cases[] = {
        {ResampleKernelBox, 0.5, 1.0, 1.0, 0.0},
        {ResampleKernelTriangle, 1.0, 1.0, 0.5, 0.0},
        {ResampleKernelHermite, 1.0, 1.0, 0.5, 0.0},
        {ResampleKernelBell, 1.5, 0.75, 0.5, 0.125},
        {ResampleKernelBSpline, 2.0, 2.0 / 3.0, 23.0 / 48.0, 1.0 / 6.0},
        {ResampleKernelLanczos3, 3.0, 1.0, 0.6079271, 0.0},
        {ResampleKernelMitchell, 2.0, 8.0 / 9.0, 0.5347222, 1.0 / 18.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KernelSupport(c.kernel), c.support) << c.kernel;
        EXPECT_NEAR(KernelWeight(c.kernel, 0.0), c.at0, 1e-6) << c.kernel;
        EXPECT_NEAR(KernelWeight(c.kernel, 0.5), c.atHalf, 1e-6) << c.kernel;
        EXPECT_NEAR(KernelWeight(c.kernel, -1.0), c.at1, 1e-6) << c.kernel;
        EXPECT_EQ(KernelWeight(c.kernel, c.support + 0.01), 0.0) << c.kernel;
    }
    EXPECT_EQ(KernelWeight(ResampleKernelBox, -0.5), 0.0) << "the box is open on the left";
    EXPECT_EQ(KernelForMode(8), ResampleKernelLanczos3);
    EXPECT_EQ(KernelForMode(-1), ResampleKernelLanczos3);
}

TEST(ResampleKernelTest, TapsStayInsideTinySources)
{
    for (int mode = 0; mode <= 6; ++mode) {
        const ResampleKernel kernel = KernelForMode(mode);
        for (LONG in : {1, 2, 3})
            for (LONG out : {1, 2, 7, 40}) {
                const ResampleTapTable table = BuildResampleTaps(kernel, KernelSupport(kernel), in, out);
                for (const ResampleTap& tap : table.taps) {
                    EXPECT_GE(tap.index, 0);
                    EXPECT_LT(tap.index, in);
                }
            }
    }
}

using ResampleTest = DibFactoryTest;

TEST_F(ResampleTest, EachKernelAgainstADoublePrecisionReference)
{
    CDIBPtr source = Picture(*factory, 60, 45);
    struct Case {
        int mode;
        bool interpolating;  // passes samples through at scale 1
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, false}, {4, false}, {5, true}, {6, false}};
    for (const Case& c : cases) {
        const ResampleKernel kernel = KernelForMode(c.mode);
        CDIBPtr same = Resample(source, 60, 45, c.mode);
        ASSERT_TRUE(same) << c.mode;
        if (c.interpolating) {
            EXPECT_TRUE(SameRows(source, same)) << c.mode;
        }
        for (const SIZE size : {SIZE{60, 45}, SIZE{23, 17}, SIZE{97, 71}}) {
            CDIBPtr result = Resample(source, size.cx, size.cy, c.mode);
            ASSERT_TRUE(result) << c.mode;
            double worst = 0;
            for (LONG y = 0; y < size.cy; y += 3)
                for (LONG x = 0; x < size.cx; x += 2)
                    for (int ch = 0; ch < 3; ++ch) {
                        const double expected = std::clamp(Reference(source, kernel, size.cx, size.cy, x, y, ch), 0.0, 255.0);
                        worst = std::max(worst, std::fabs(expected - result->GetRow(y)[x * 3 + ch]));
                    }
            // Two truncating fixed-point passes lose at most about one level
            // each, a little more where negative lobes amplify the first.
            EXPECT_LE(worst, 2.5) << "mode " << c.mode << " to " << size.cx << " x " << size.cy;
        }
    }
}

TEST_F(ResampleTest, ConstantImagesStayConstant)
{
    for (int bits : {8, 24, 32, 64})
        for (int mode = 0; mode <= 8; ++mode)
            for (const SIZE size : {SIZE{7, 5}, SIZE{50, 31}, SIZE{2, 2}, SIZE{1, 1}}) {
                CDIBPtr result = Resample(Uniform(*factory, 19, 13, bits, 201), size.cx, size.cy, mode);
                ASSERT_TRUE(result) << bits << " " << mode;
                EXPECT_EQ(result->GetBitCount(), bits);
                for (LONG y = 0; y < size.cy; ++y)
                    for (LONG i = 0; i < size.cx * bits / 8; ++i)
                        ASSERT_EQ(result->GetRow(y)[i], 201) << bits << " " << mode << " " << size.cx;
            }
}

TEST_F(ResampleTest, EdgesAndSmallSizes)
{
    CDIBPtr one = Uniform(*factory, 1, 1, 24, 0);
    one->GetRow(0)[0] = 10;
    one->GetRow(0)[1] = 20;
    one->GetRow(0)[2] = 30;
    CDIBPtr three = Resample(one, 3, 3, 1);
    ASSERT_TRUE(three);
    for (LONG y = 0; y < 3; ++y)
        for (LONG x = 0; x < 3; ++x)
            EXPECT_EQ(three->GetRow(y)[x * 3 + 2], 30);

    // A step at the left edge: mirroring keeps the edge column's own value.
    CDIBPtr step = Uniform(*factory, 12, 4, 24, 50);
    for (LONG y = 0; y < 4; ++y)
        std::memset(step->GetRow(y), 250, 3);
    CDIBPtr wider = Resample(step, 24, 4, 5);
    ASSERT_TRUE(wider);
    EXPECT_GE(wider->GetRow(0)[0], 220) << "no dark fringe from outside the picture";
    EXPECT_EQ(wider->GetRow(0)[23 * 3], 50);

    EXPECT_FALSE(Resample(step, 0, 4, 5));
    EXPECT_FALSE(Resample(step, 4, 0, 5));
    EXPECT_FALSE(Resample(CDIBPtr(), 4, 4, 5));
    // A two-pixel output is narrower than Lanczos's reach: the box is used.
    CDIBPtr two = Resample(Picture(*factory, 8, 8), 2, 2, 5);
    CDIBPtr box = Resample(Picture(*factory, 8, 8), 2, 2, 0);
    ASSERT_TRUE(two && box);
    EXPECT_TRUE(SameRows(two, box));
}

TEST_F(ResampleTest, NearestNeighbourForGreyMasksOnly)
{
    CDIBPtr mask = factory->CreateGrey8(9, 7, nullptr);
    for (LONG y = 0; y < 7; ++y)
        for (LONG x = 0; x < 9; ++x)
            mask->GetRow(y)[x] = static_cast<BYTE>(x * 20 + y);
    CDIBPtr result = Resample(mask, 4, 3, 8);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetPixelFormat(), PixelFormatGrey8);
    for (LONG y = 0; y < 3; ++y)
        for (LONG x = 0; x < 4; ++x) {
            const LONG sx = std::min<LONG>(8, static_cast<LONG>(std::nearbyint(x * 9.0f / 4))),
                       sy = std::min<LONG>(6, static_cast<LONG>(std::nearbyint(y * 7.0f / 3)));
            EXPECT_EQ(result->GetRow(y)[x], mask->GetRow(sy)[sx]) << x << " " << y;
        }
    CDIBPtr picture = Picture(*factory, 30, 20);
    EXPECT_TRUE(SameRows(Resample(picture, 13, 9, 8), Resample(picture, 13, 9, 5)));
}

TEST_F(ResampleTest, AlphaIsResampledWithTheColour)
{
    CDIBPtr rgba = Uniform(*factory, 16, 16, 32, 0);
    for (LONG y = 0; y < 16; ++y)
        for (LONG x = 0; x < 16; ++x)
            rgba->GetRow(y)[x * 4 + 3] = x < 8 ? 255 : 0;
    CDIBPtr result = Resample(rgba, 8, 8, 5);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetPixelFormat(), PixelFormatRGBA32);
    EXPECT_EQ(result->GetRow(3)[0 * 4 + 3], 255);
    EXPECT_EQ(result->GetRow(3)[7 * 4 + 3], 0);
}

TEST_F(ResampleTest, TargetBandsMatchTheWholeAndCancelEmpties)
{
    CDIBPtr source = Picture(*factory, 40, 30);
    CDIBPtr whole = Resample(source, 25, 47, 6);
    CResampleParams params;
    params.Width = 25;
    params.Height = 47;
    params.Mode = 6;
    params.TargetImage = factory->GetDIB(25, 47, 24, 0, nullptr, nullptr, false, 0);
    for (LONG first = 0; first < 47; first += 10) {
        params.BandFirstRow = first;
        params.BandEndRow = first + 10;
        CDIBPtr result;
        CResample filter;
        ASSERT_TRUE(filter.Run(result, source, params));
    }
    EXPECT_TRUE(SameRows(whole, params.TargetImage));

    CResampleParams cancelled;
    cancelled.Width = 20;
    cancelled.Height = 20;
    cancelled.Progress = [](void*, DWORD, DWORD) -> INT { return 0; };
    CDIBPtr result;
    CResample filter;
    EXPECT_FALSE(filter.Run(result, source, cancelled));
}

TEST(ResampleParamsTest, ComparesOnlyTheResampleFields)
{
    CResampleParams a, b;
    b.ProgressEnd = 0.5;
    EXPECT_TRUE(a.IsEqual(b));
    b.Mode = 1;
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_FALSE(a.IsEqual(CFilterParams()));
    std::unique_ptr<CFilterParams> clone(b.Clone());
    EXPECT_TRUE(clone->IsEqual(b));
}

TEST_F(ResampleTest, MixedDirectionsAndStrongReductionsAgainstTheReference)
{
    // Rows reduced and columns enlarged (and the reverse) take the two pass
    // orders; a strong reduction has the widest tap lists.
    CDIBPtr source = Picture(*factory, 60, 45);
    for (int mode : {0, 1, 5, 6})
        for (const SIZE size : {SIZE{97, 17}, SIZE{23, 71}, SIZE{7, 5}, SIZE{60, 44}, SIZE{61, 45}}) {
            CDIBPtr result = Resample(source, size.cx, size.cy, mode);
            ASSERT_TRUE(result) << mode;
            double worst = 0;
            for (LONG y = 0; y < size.cy; ++y)
                for (LONG x = 0; x < size.cx; ++x)
                    for (int ch = 0; ch < 3; ++ch) {
                        const double expected =
                            std::clamp(Reference(source, KernelForMode(mode), size.cx, size.cy, x, y, ch), 0.0, 255.0);
                        worst = std::max(worst, std::fabs(expected - result->GetRow(y)[x * 3 + ch]));
                    }
            EXPECT_LE(worst, 1.5) << "mode " << mode << " to " << size.cx << " x " << size.cy;
        }
}

TEST_F(ResampleTest, ChannelCountsAndThreadCountsGiveTheSameSamples)
{
    // Each channel of an RGB24 or RGBA32 picture is resampled as a grey
    // picture of that channel alone would be, whatever the thread count.
    CDIBPtr colour = Picture(*factory, 37, 29);
    CDIBPtr rgba = factory->GetDIB(37, 29, 32, 0, nullptr, nullptr, false, 0);
    std::vector<CDIBPtr> planes;
    for (int c = 0; c < 4; ++c)
        planes.push_back(factory->CreateGrey8(37, 29, nullptr));
    for (LONG y = 0; y < 29; ++y)
        for (LONG x = 0; x < 37; ++x)
            for (int c = 0; c < 4; ++c) {
                const BYTE value = c < 3 ? colour->GetRow(y)[x * 3 + c] : static_cast<BYTE>(x * 7 + y);
                rgba->GetRow(y)[x * 4 + c] = value;
                planes[static_cast<size_t>(c)]->GetRow(y)[x] = value;
            }
    for (int mode : {1, 5, 6})
        for (const SIZE size : {SIZE{16, 11}, SIZE{17, 40}, SIZE{75, 9}, SIZE{1, 3}}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " to " << size.cx << " x " << size.cy);
            CDIBPtr wide = Resample(rgba, size.cx, size.cy, mode), narrow = Resample(colour, size.cx, size.cy, mode);
            ASSERT_TRUE(wide && narrow);
            for (int c = 0; c < 4; ++c) {
                CDIBPtr plane = Resample(planes[static_cast<size_t>(c)], size.cx, size.cy, mode);
                ASSERT_TRUE(plane);
                for (LONG y = 0; y < size.cy; ++y)
                    for (LONG x = 0; x < size.cx; ++x) {
                        ASSERT_EQ(wide->GetRow(y)[x * 4 + c], plane->GetRow(y)[x]) << c << " " << x << " " << y;
                        if (c < 3) {
                            ASSERT_EQ(narrow->GetRow(y)[x * 3 + c], plane->GetRow(y)[x]) << c << " " << x << " " << y;
                        }
                    }
            }
            for (int threads : {1, 3, 8}) {
                ParallelRowsLimit limit(threads);
                EXPECT_TRUE(SameRows(Resample(rgba, size.cx, size.cy, mode), wide)) << threads;
            }
        }
}
