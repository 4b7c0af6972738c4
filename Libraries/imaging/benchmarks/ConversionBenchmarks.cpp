// Pixel-format conversions and histogram counting on 24-megapixel images,
// one band of rows per thread. BM_Convert<Pair> runs our row converter;
// BM_Convert<Pair>_Reference is OpenCV's cvtColor on the same bytes (when
// OpenCV was found at configure time) and BM_Convert<Pair>_Memcpy copies as
// many bytes as the conversion writes, the floor of any conversion.
#include "imaging/histogram/HistogramCounts.h"
#include "imaging/pixels/RowConversion.h"
#include "imaging/pixels/RowExpansion.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"

#include <benchmark/benchmark.h>

#if PIXORY_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr LONG kWidth = 6000;
constexpr LONG kHeight = 4000;

// One conversion: bytes per pixel in and out, our row function and the
// OpenCV code and depth of the same conversion (-1: none).
struct Pair {
    const char* name;
    int inBytes;
    int outBytes;
    void (*row)(const BYTE*, BYTE*, SIZE_T);
    int cvCode;
    bool deepSource;
};

// Grey rows expand through the identity grey table, as the raw conversion
// of a Grey8 image to RGB24 does.
void Grey8RowToRGB24(const BYTE* source, BYTE* destination, SIZE_T count)
{
    static const auto* table = [] {
        static RGBQUAD ramp[256];
        for (int i = 0; i < 256; ++i)
            ramp[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
        return ramp;
    }();
    Expand8BitPaletteTo24(source, destination, count, table);
}

#if PIXORY_HAVE_OPENCV
constexpr int kBGR2BGRA = cv::COLOR_BGR2BGRA, kBGRA2BGR = cv::COLOR_BGRA2BGR, kRGBA2BGR = cv::COLOR_RGBA2BGR,
              kGRAY2BGR = cv::COLOR_GRAY2BGR;
#else
constexpr int kBGR2BGRA = -1, kBGRA2BGR = -1, kRGBA2BGR = -1, kGRAY2BGR = -1;
#endif

const Pair kPairs[] = {
    {"RGB24ToRGBA32", 3, 4, RGB24RowToRGBA32, kBGR2BGRA, false},
    {"RGBA32ToRGB24", 4, 3, RGBA32RowToRGB24, kBGRA2BGR, false},
    // 16-bit red-first pixels to 8-bit blue-first ones: the channel swap
    // and the depth change in one pass.
    {"RGB64ToRGB24", 8, 3, RGB64RowToRGB24, kRGBA2BGR, true},
    {"Grey8ToRGB24", 1, 3, Grey8RowToRGB24, kGRAY2BGR, false},
};

struct Images {
    std::vector<BYTE> source;
    std::vector<BYTE> target;
    std::vector<BYTE> copy;  // as large as the target, for the copy floor
};

// Made once per pair and shared by every benchmark and thread.
Images& ImagesOf(const Pair& pair)
{
    static std::mutex lock;
    static std::map<std::string, Images> all;
    std::lock_guard<std::mutex> guard(lock);
    Images& images = all[pair.name];
    if (!images.source.empty())
        return images;
    images.source.resize(static_cast<size_t>(kWidth) * kHeight * pair.inBytes);
    images.target.assign(static_cast<size_t>(kWidth) * kHeight * pair.outBytes, 0);
    images.copy.assign(images.target.size(), 1);
    for (size_t i = 0; i < images.source.size(); ++i)
        images.source[i] = static_cast<BYTE>(i * 7 + i / 4099);
    return images;
}

struct Band {
    LONG first;
    LONG end;
};

Band BandOf(const benchmark::State& state)
{
    const long long n = state.threads(), i = state.thread_index();
    return Band{static_cast<LONG>(kHeight * i / n), static_cast<LONG>(kHeight * (i + 1) / n)};
}

void SetBytes(benchmark::State& state, const Band& band, int bytesPerPixel)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (band.end - band.first) * kWidth * bytesPerPixel);
}

void BM_Convert(benchmark::State& state, Pair pair)
{
    Images& images = ImagesOf(pair);
    const Band band = BandOf(state);
    for (auto _ : state) {
        for (LONG y = band.first; y < band.end; ++y)
            pair.row(images.source.data() + static_cast<size_t>(y) * kWidth * pair.inBytes,
                     images.target.data() + static_cast<size_t>(y) * kWidth * pair.outBytes, kWidth);
        benchmark::ClobberMemory();
    }
    SetBytes(state, band, pair.inBytes);
}

void BM_Convert_Memcpy(benchmark::State& state, Pair pair)
{
    Images& images = ImagesOf(pair);
    const Band band = BandOf(state);
    const size_t rowBytes = static_cast<size_t>(kWidth) * pair.outBytes;
    for (auto _ : state) {
        std::memcpy(images.copy.data() + band.first * rowBytes, images.target.data() + band.first * rowBytes,
                    (band.end - band.first) * rowBytes);
        benchmark::ClobberMemory();
    }
    SetBytes(state, band, pair.inBytes);
}

#if PIXORY_HAVE_OPENCV
void BM_Convert_Reference(benchmark::State& state, Pair pair)
{
    cv::setNumThreads(0);  // each benchmark thread converts its own band
    Images& images = ImagesOf(pair);
    const Band band = BandOf(state);
    const int rows = band.end - band.first;
    const int inType = pair.deepSource ? CV_16UC4 : CV_8UC(pair.inBytes);
    cv::Mat in(rows, kWidth, inType, images.source.data() + static_cast<size_t>(band.first) * kWidth * pair.inBytes);
    cv::Mat out(rows, kWidth, CV_8UC(pair.outBytes),
                images.target.data() + static_cast<size_t>(band.first) * kWidth * pair.outBytes);
    cv::Mat deep;
    for (auto _ : state) {
        if (pair.deepSource) {
            // OpenCV swaps on 16 bits and then narrows: two passes.
            cv::cvtColor(in, deep, pair.cvCode);
            deep.convertTo(out, CV_8U, 1.0 / 256);
        } else {
            cv::cvtColor(in, out, pair.cvCode);
        }
        benchmark::ClobberMemory();
    }
    SetBytes(state, band, pair.inBytes);
}
#endif

// Histograms of an RGB24 image: our four-array count beside a plain count
// of every byte into one array, the least a histogram can do.
CDIBPtr& HistogramImage()
{
    static CDIBPtr image = [] {
        CreateDIBFactory();
        CDIBPtr dib = CDIBFactory::GetInstance()->GetDIB(kWidth, kHeight, 24, 0, nullptr, nullptr, false, 0);
        for (LONG y = 0; y < kHeight; ++y) {
            BYTE* row = dib->GetRow(y);
            for (SIZE_T i = 0; i < dib->GetStride(); ++i)
                row[i] = static_cast<BYTE>(i * 13 + y);
        }
        return dib;
    }();
    return image;
}

void BM_Histogram(benchmark::State& state)
{
    const CDIBPtr& image = HistogramImage();
    std::vector<DWORD> r(256), g(256), b(256), l(256);
    for (auto _ : state) {
        ComputeColorHistogram(image, r.data(), g.data(), b.data(), l.data());
        benchmark::DoNotOptimize(l.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 3);
}

void BM_Histogram_Reference(benchmark::State& state)
{
    const CDIBPtr& image = HistogramImage();
    std::vector<DWORD> counts(256);
    for (auto _ : state) {
        std::fill(counts.begin(), counts.end(), 0);
        for (LONG y = 0; y < kHeight; ++y) {
            const BYTE* row = image->GetRow(y);
            for (SIZE_T i = 0; i < static_cast<SIZE_T>(kWidth) * 3; ++i)
                ++counts[row[i]];
        }
        benchmark::DoNotOptimize(counts.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 3);
}

int RegisterAll()
{
    using Function = void (*)(benchmark::State&, Pair);
    std::vector<std::pair<std::string, Function>> functions = {{"BM_Convert", BM_Convert},
                                                               {"BM_Convert_Memcpy", BM_Convert_Memcpy}};
#if PIXORY_HAVE_OPENCV
    functions.emplace_back("BM_Convert_Reference", BM_Convert_Reference);
#endif
    for (const auto& [name, function] : functions)
        for (const Pair& pair : kPairs) {
            // The pair's name goes after BM_Convert so that the script pairs
            // BM_Convert<Pair> with BM_Convert<Pair>_Reference.
            std::string full = name;
            full.insert(10, pair.name);
            benchmark::RegisterBenchmark(full.c_str(), function, pair)
                ->Threads(1)
                ->Threads(16)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    benchmark::RegisterBenchmark("BM_Histogram/24MP_RGB24", BM_Histogram)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Histogram_Reference/24MP_RGB24", BM_Histogram_Reference)
        ->Unit(benchmark::kMillisecond);
    return 0;
}

const int registered = RegisterAll();

} // namespace
