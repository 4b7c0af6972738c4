// Sampling a 24-megapixel RGB24 image to half size, one output pixel per
// kernel call at the centre of each 2 x 2 block, beside OpenCV's resize with
// the same interpolation (BM_<Name>_Reference). One thread each.
#include "imaging/samplers/SubPixelSamplers.h"

#include <benchmark/benchmark.h>

#if PIXORY_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <vector>

namespace {

constexpr LONG kWidth = 6000;
constexpr LONG kHeight = 4000;
constexpr SIZE_T kStride = kWidth * 3;

const std::vector<BYTE>& SourceImage()
{
    static const std::vector<BYTE> image = [] {
        std::vector<BYTE> v(kStride * kHeight);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = static_cast<BYTE>(i * 7 + i / 5003);
        return v;
    }();
    return image;
}

std::vector<BYTE>& TargetImage()
{
    static std::vector<BYTE> image(kStride / 2 * (kHeight / 2));
    return image;
}

template <bool Bicubic>
void BM_SampleHalf(benchmark::State& state)
{
    const BYTE* source = SourceImage().data();
    BYTE* target = TargetImage().data();
    for (auto _ : state) {
        for (LONG y = 0; y < kHeight / 2; ++y) {
            BYTE* out = target + static_cast<SIZE_T>(y) * (kStride / 2);
            const double sy = 2.0 * y + 0.5;
            for (LONG x = 0; x < kWidth / 2; ++x, out += 3) {
                if constexpr (Bicubic)
                    SampleBicubicRGB24(out, source, kStride, kWidth, kHeight, 2.0 * x + 0.5, sy, false, 0);
                else
                    SampleBilinearRGB24(out, source, kStride, kWidth, kHeight, 2.0 * x + 0.5, sy);
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStride * kHeight);
}

#if PIXORY_HAVE_OPENCV
template <int Interpolation>
void BM_SampleHalf_Reference(benchmark::State& state)
{
    cv::setNumThreads(1);
    cv::Mat source(kHeight, kWidth, CV_8UC3, const_cast<BYTE*>(SourceImage().data()));
    cv::Mat target(kHeight / 2, kWidth / 2, CV_8UC3, TargetImage().data());
    for (auto _ : state) {
        cv::resize(source, target, target.size(), 0, 0, Interpolation);
        benchmark::ClobberMemory();
    }
    cv::setNumThreads(-1);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStride * kHeight);
}
#endif

int RegisterAll()
{
    benchmark::RegisterBenchmark("BM_SampleHalfBilinear", BM_SampleHalf<false>)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_SampleHalfBicubic", BM_SampleHalf<true>)->Unit(benchmark::kMillisecond)->UseRealTime();
#if PIXORY_HAVE_OPENCV
    benchmark::RegisterBenchmark("BM_SampleHalfBilinear_Reference", BM_SampleHalf_Reference<cv::INTER_LINEAR>)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_SampleHalfBicubic_Reference", BM_SampleHalf_Reference<cv::INTER_CUBIC>)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
#endif
    return 0;
}

const int registered = RegisterAll();

} // namespace
