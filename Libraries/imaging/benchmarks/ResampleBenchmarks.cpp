// Resizing a 24-megapixel RGB24 image to 1920 x 1280 and to 160 x 107 with
// each kernel, and turning it by a quarter, beside OpenCV's resize with the
// matching interpolation and its rotate (BM_<Name>_Reference), on 1 and 16
// threads.
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/filters/geometry/RightAngleTurns.h"
#include "imaging/filters/resample/Resample.h"
#include "imaging/filters/resample/ResampleParams.h"
#include "imaging/filters/resample/ThumbnailResize.h"
#include "imaging/helpers/ParallelRows.h"

#include <benchmark/benchmark.h>

#if PIXORY_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <string>
#include <vector>

namespace {

constexpr LONG kWidth = 6000;
constexpr LONG kHeight = 4000;

struct Case {
    const char* name;
    int mode;           // resample mode; -1 the thumbnail resize
    int interpolation;  // OpenCV's matching method
};

#if PIXORY_HAVE_OPENCV
const Case kCases[] = {{"Box", 0, cv::INTER_AREA},           {"Triangle", 1, cv::INTER_LINEAR},
                       {"Mitchell", 6, cv::INTER_CUBIC},     {"Lanczos3", 5, cv::INTER_LANCZOS4},
                       {"HighQualityCubic", 7, cv::INTER_CUBIC}, {"Thumbnail", -1, cv::INTER_AREA}};
#else
const Case kCases[] = {{"Box", 0, 0},      {"Triangle", 1, 0},         {"Mitchell", 6, 0},
                       {"Lanczos3", 5, 0}, {"HighQualityCubic", 7, 0}, {"Thumbnail", -1, 0}};
#endif

const CDIBPtr& SourceOnce()
{
    static CDIBPtr source = [] {
        CreateDIBFactory();
        CDIBPtr dib = CDIBFactory::GetInstance()->GetDIB(kWidth, kHeight, 24, 0, nullptr, nullptr, false, 0);
        for (LONG y = 0; y < kHeight; ++y) {
            BYTE* row = dib->GetRow(y);
            for (LONG x = 0; x < kWidth * 3; ++x)
                row[x] = static_cast<BYTE>(x * 7 + y * 3 + (x ^ y) / 64);
        }
        return dib;
    }();
    return source;
}

void BM_Resize(benchmark::State& state, Case c)
{
    const CDIBPtr& source = SourceOnce();
    const LONG width = static_cast<LONG>(state.range(0)), height = width * 2 / 3 + (width == 160 ? 1 : 0);
    ParallelRowsLimit limit(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        CDIBPtr result;
        if (c.mode < 0) {
            ResizeWithResample(source, result, width, height, true);
        } else {
            CResampleParams params;
            params.Width = width;
            params.Height = height;
            params.Mode = c.mode;
            CResample filter;
            filter.Run(result, source, params);
        }
        benchmark::DoNotOptimize(result);
    }
}

void BM_RightAngleTurn(benchmark::State& state)
{
    const CDIBPtr& source = SourceOnce();
    CDIBPtr target = CDIBFactory::GetInstance()->GetDIB(kHeight, kWidth, 24, 0, nullptr, nullptr, false, 0);
    ParallelRowsLimit limit(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RotateImageByRightAngleInto(source, target, 90, nullptr, nullptr, 0, 1);
        benchmark::ClobberMemory();
    }
}

#if PIXORY_HAVE_OPENCV
cv::Mat SourceMat()
{
    const CDIBPtr& source = SourceOnce();
    return cv::Mat(kHeight, kWidth, CV_8UC3, source->GetPixels(), static_cast<size_t>(source->GetStride()));
}

void BM_Resize_Reference(benchmark::State& state, Case c)
{
    const cv::Mat source = SourceMat();
    const int width = static_cast<int>(state.range(0)), height = width * 2 / 3 + (width == 160 ? 1 : 0);
    cv::setNumThreads(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        cv::Mat result;
        cv::resize(source, result, cv::Size(width, height), 0, 0, c.interpolation);
        benchmark::DoNotOptimize(result.data);
    }
    cv::setNumThreads(-1);
}

void BM_RightAngleTurn_Reference(benchmark::State& state)
{
    const cv::Mat source = SourceMat();
    cv::Mat target(kWidth, kHeight, CV_8UC3);
    cv::setNumThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        cv::rotate(source, target, cv::ROTATE_90_CLOCKWISE);
        benchmark::ClobberMemory();
    }
    cv::setNumThreads(-1);
}
#endif

int RegisterAll()
{
    using Function = void (*)(benchmark::State&, Case);
    std::vector<std::pair<std::string, Function>> functions = {{"", BM_Resize}};
#if PIXORY_HAVE_OPENCV
    functions.emplace_back("_Reference", BM_Resize_Reference);
#endif
    for (const auto& [suffix, function] : functions)
        for (const Case& c : kCases)
            benchmark::RegisterBenchmark((std::string("BM_Resize") + c.name + suffix).c_str(), function, c)
                ->ArgNames({"width", "threads"})
                ->Args({1920, 1})
                ->Args({1920, 16})
                ->Args({160, 1})
                ->Args({160, 16})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    benchmark::RegisterBenchmark("BM_RightAngleTurn", BM_RightAngleTurn)
        ->ArgName("threads")->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
#if PIXORY_HAVE_OPENCV
    benchmark::RegisterBenchmark("BM_RightAngleTurn_Reference", BM_RightAngleTurn_Reference)
        ->ArgName("threads")->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
    return 0;
}

const int registered = RegisterAll();

} // namespace
