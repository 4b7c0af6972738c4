// Allocation, fill, copy and gamma on 24-megapixel buffers, each beside its
// reference: BM_<Name> is ours, BM_<Name>_Reference the plain C loop or
// library call over the same bytes. With several threads each thread works
// on its own band of rows, as the filters split images.
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/buffer/DibMemory.h"
#include "imaging/filters/gamma/GammaTable.h"
#include "imaging/helpers/ImageCopy.h"
#include "imaging/helpers/ImageFill.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Shape {
    const char* name;
    LONG width;
    LONG height;
    int bits;
};

const Shape kShapes[] = {{"24MP_RGB24", 6000, 4000, 24}, {"24MP_RGBA32", 6000, 4000, 32}};

// A touched source and target of one shape, made once and shared by every
// benchmark and thread.
struct Buffers {
    CDIBPtr source;
    CDIBPtr target;
};

Buffers& BuffersOf(const Shape& shape)
{
    static std::mutex lock;
    static std::map<std::string, Buffers> buffers;
    std::lock_guard<std::mutex> guard(lock);
    Buffers& b = buffers[shape.name];
    if (!b.source) {
        CreateDIBFactory();
        auto factory = CDIBFactory::GetInstance();
        b.source = factory->GetDIB(shape.width, shape.height, shape.bits, 0, nullptr, nullptr, false, 0);
        b.target = factory->GetDIB(shape.width, shape.height, shape.bits, 0, nullptr, nullptr, false, 0);
        for (LONG y = 0; y < shape.height; ++y) {
            std::memset(b.source->GetRow(y), y & 0xFF, b.source->GetStride());
            std::memset(b.target->GetRow(y), 0, b.target->GetStride());
        }
    }
    return b;
}

struct Band {
    LONG first;
    LONG end;
};

Band BandOf(const benchmark::State& state, LONG height)
{
    const long long n = state.threads(), i = state.thread_index();
    return Band{static_cast<LONG>(height * i / n), static_cast<LONG>(height * (i + 1) / n)};
}

void SetBytes(benchmark::State& state, SIZE_T bytesPerIteration)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytesPerIteration));
}

void BM_Allocate(benchmark::State& state, Shape shape)
{
    BuffersOf(shape);
    auto factory = CDIBFactory::GetInstance();
    for (auto _ : state) {
        CDIBPtr dib = factory->GetDIB(shape.width, shape.height, shape.bits, 0, nullptr, nullptr, false, 0);
        benchmark::DoNotOptimize(dib.Get());
    }
}

void BM_Allocate_Reference(benchmark::State& state, Shape shape)
{
    const SIZE_T bytes = BuffersOf(shape).source->GetImageBytes();
    for (auto _ : state) {
        void* p = shape.bits == 32 ? std::aligned_alloc(16, bytes) : std::malloc(bytes);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}

void BM_Fill(benchmark::State& state, Shape shape)
{
    Buffers& b = BuffersOf(shape);
    const Band band = BandOf(state, shape.height);
    CDIBPtr view = CDIBFactory::GetInstance()->CreateView(shape.width, band.end - band.first, shape.bits, 0, nullptr,
                                                          false, b.target, band.first * b.target->GetStride());
    for (auto _ : state)
        FillImage(view, 0x00336699, 0x8000);
    SetBytes(state, view->GetImageBytes());
}

void BM_Fill_Reference(benchmark::State& state, Shape shape)
{
    Buffers& b = BuffersOf(shape);
    const Band band = BandOf(state, shape.height);
    BYTE* start = b.target->GetRow(band.first);
    const SIZE_T bytes = static_cast<SIZE_T>(band.end - band.first) * b.target->GetStride();
    for (auto _ : state) {
        std::memset(start, 0x66, bytes);
        benchmark::ClobberMemory();
    }
    SetBytes(state, bytes);
}

void BM_Copy(benchmark::State& state, Shape shape)
{
    Buffers& b = BuffersOf(shape);
    const Band band = BandOf(state, shape.height);
    for (auto _ : state)
        CopyRowBand(b.source, b.target, band.first, band.end, band.first);
    SetBytes(state, static_cast<SIZE_T>(band.end - band.first) * b.source->GetStride());
}

void BM_Copy_Reference(benchmark::State& state, Shape shape)
{
    Buffers& b = BuffersOf(shape);
    const Band band = BandOf(state, shape.height);
    const SIZE_T bytes = static_cast<SIZE_T>(band.end - band.first) * b.source->GetStride();
    for (auto _ : state) {
        std::memcpy(b.target->GetRow(band.first), b.source->GetRow(band.first), bytes);
        benchmark::ClobberMemory();
    }
    SetBytes(state, bytes);
}

void BM_Gamma(benchmark::State& state, Shape shape)
{
    Buffers& b = BuffersOf(shape);
    const Band band = BandOf(state, shape.height);
    GammaTable table;
    table.Build(2.2);
    const SIZE_T pixels = static_cast<SIZE_T>(shape.width);
    for (auto _ : state) {
        for (LONG y = band.first; y < band.end; ++y) {
            if (shape.bits == 24)
                table.ApplyRGB24(b.source->GetRow(y), b.target->GetRow(y), pixels);
            else
                table.ApplyToQuads(b.target->GetRow(y), pixels);
        }
        benchmark::ClobberMemory();
    }
    SetBytes(state, static_cast<SIZE_T>(band.end - band.first) * pixels * (shape.bits / 8));
}

// The plain loop the table is measured against: one lookup per channel.
void BM_Gamma_Reference(benchmark::State& state, Shape shape)
{
    Buffers& b = BuffersOf(shape);
    const Band band = BandOf(state, shape.height);
    BYTE lut[256];
    GammaTable table;
    table.Build(2.2);
    for (int i = 0; i < 256; ++i)
        lut[i] = table.Map8(static_cast<BYTE>(i));
    const SIZE_T pixels = static_cast<SIZE_T>(shape.width);
    for (auto _ : state) {
        for (LONG y = band.first; y < band.end; ++y) {
            const BYTE* in = b.source->GetRow(y);
            BYTE* out = b.target->GetRow(y);
            if (shape.bits == 24) {
                for (SIZE_T i = 0; i < 3 * pixels; ++i)
                    out[i] = lut[in[i]];
            } else {
                for (SIZE_T i = 0; i < 4 * pixels; i += 4) {
                    out[i] = lut[out[i]];
                    out[i + 1] = lut[out[i + 1]];
                    out[i + 2] = lut[out[i + 2]];
                }
            }
        }
        benchmark::ClobberMemory();
    }
    SetBytes(state, static_cast<SIZE_T>(band.end - band.first) * pixels * (shape.bits / 8));
}

using Function = void (*)(benchmark::State&, Shape);

int RegisterAll()
{
    const std::pair<const char*, Function> functions[] = {
        {"BM_Allocate", BM_Allocate}, {"BM_Allocate_Reference", BM_Allocate_Reference},
        {"BM_Fill", BM_Fill},         {"BM_Fill_Reference", BM_Fill_Reference},
        {"BM_Copy", BM_Copy},         {"BM_Copy_Reference", BM_Copy_Reference},
        {"BM_Gamma", BM_Gamma},       {"BM_Gamma_Reference", BM_Gamma_Reference},
    };
    for (const auto& [name, function] : functions)
        for (const Shape& shape : kShapes)
            benchmark::RegisterBenchmark((std::string(name) + "/" + shape.name).c_str(), function, shape)
                ->Threads(1)
                ->Threads(16)
                ->Unit(benchmark::kMillisecond);
    return 0;
}

const int registered = RegisterAll();

} // namespace

BENCHMARK_MAIN();
