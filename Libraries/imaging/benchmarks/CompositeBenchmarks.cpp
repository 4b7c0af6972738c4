// Compositing two 24-megapixel RGBA32 buffers beside OpenCV's addWeighted
// of the same bytes (BM_<Name>_Reference) and a plain copy of them
// (BM_<Name>_Memcpy): the normal and multiply modes laid over by alpha, at
// full and half opacity, on 1 and 16 threads (the argument).
#include "imaging/blend/BlendModes.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/composite/CompositeBuffers.h"
#include "imaging/composite/PixelCompositing.h"
#include "imaging/helpers/ParallelRows.h"

#include <benchmark/benchmark.h>

#if PIXORY_HAVE_OPENCV
#include <opencv2/core.hpp>
#endif

#include <cstring>
#include <string>

namespace {

constexpr LONG kWidth = 6000;
constexpr LONG kHeight = 4000;

struct Layers {
    CDIBPtr destination;
    CDIBPtr source;
    CDIBPtr copy;  // as large as the destination, for the copy floor
};

// Opaque destination, source with varied colours and alphas; made once.
Layers& LayersOnce()
{
    static Layers layers = [] {
        CreateDIBFactory();
        auto factory = CDIBFactory::GetInstance();
        Layers l;
        l.destination = factory->GetDIB(kWidth, kHeight, 32, 0, nullptr, nullptr, false, 0);
        l.source = factory->GetDIB(kWidth, kHeight, 32, 0, nullptr, nullptr, false, 0);
        l.copy = factory->GetDIB(kWidth, kHeight, 32, 0, nullptr, nullptr, false, 0);
        for (LONG y = 0; y < kHeight; ++y) {
            BYTE* d = l.destination->GetRow(y);
            BYTE* s = l.source->GetRow(y);
            for (LONG x = 0; x < kWidth; ++x) {
                d[4 * x] = static_cast<BYTE>(x);
                d[4 * x + 1] = static_cast<BYTE>(y);
                d[4 * x + 2] = static_cast<BYTE>(x + y);
                d[4 * x + 3] = 255;
                s[4 * x] = static_cast<BYTE>(x * 3);
                s[4 * x + 1] = static_cast<BYTE>(y * 5);
                s[4 * x + 2] = static_cast<BYTE>(x ^ y);
                s[4 * x + 3] = static_cast<BYTE>(x % 7 == 0 ? 255 : 64 + (x + y) % 128);
            }
            std::memset(l.copy->GetRow(y), 1, l.copy->GetStride());
        }
        return l;
    }();
    return layers;
}

struct Case {
    const char* name;
    int blendMode;
    int opacity;
};

const Case kCases[] = {
    {"Normal100", kBlendNormal, 100},
    {"Normal50", kBlendNormal, 50},
    {"Multiply100", kBlendMultiply, 100},
    {"Multiply50", kBlendMultiply, 50},
};

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 4);
}

void BM_Composite(benchmark::State& state, Case c)
{
    Layers& layers = LayersOnce();
    ParallelRowsLimit limit(static_cast<int>(state.range(0)));
    CompositeParams params;
    params.alphaMode = kAlphaComposite;
    params.blendMode = c.blendMode;
    params.opacity = c.opacity;
    for (auto _ : state) {
        CompositeBuffers(layers.destination, CDIBPtr(), layers.source, CDIBPtr(), params, nullptr, nullptr);
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}

void BM_Composite_Memcpy(benchmark::State& state, Case)
{
    Layers& layers = LayersOnce();
    const SIZE_T stride = layers.source->GetStride();
    for (auto _ : state) {
        ParallelRows(kHeight, [&](LONG first, LONG end) {
            std::memcpy(layers.copy->GetRow(first), layers.source->GetRow(first), (end - first) * stride);
        }, static_cast<int>(state.range(0)));
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}

#if PIXORY_HAVE_OPENCV
void BM_Composite_Reference(benchmark::State& state, Case c)
{
    Layers& layers = LayersOnce();
    cv::setNumThreads(static_cast<int>(state.range(0)));
    const auto step = static_cast<size_t>(layers.source->GetStride());
    cv::Mat source(kHeight, kWidth, CV_8UC4, layers.source->GetPixels(), step);
    cv::Mat destination(kHeight, kWidth, CV_8UC4, layers.destination->GetPixels(), step);
    const double a = c.opacity / 100.0;
    for (auto _ : state) {
        cv::addWeighted(source, a, destination, 1.0 - a, 0.0, destination);
        benchmark::ClobberMemory();
    }
    cv::setNumThreads(-1);
    SetBytes(state);
}
#endif

int RegisterAll()
{
    using Function = void (*)(benchmark::State&, Case);
    std::vector<std::pair<std::string, Function>> functions = {{"", BM_Composite}, {"_Memcpy", BM_Composite_Memcpy}};
#if PIXORY_HAVE_OPENCV
    functions.emplace_back("_Reference", BM_Composite_Reference);
#endif
    for (const auto& [suffix, function] : functions)
        for (const Case& c : kCases) {
            const std::string name = std::string("BM_Composite") + c.name + suffix;
            benchmark::RegisterBenchmark(name.c_str(), function, c)
                ->ArgName("threads")
                ->Arg(1)
                ->Arg(16)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    return 0;
}

const int registered = RegisterAll();

} // namespace
