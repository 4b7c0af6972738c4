#include "imaging/filters/resample/CubicResample.h"

#include "imaging/buffer/DIB.h"
#include "imaging/filters/resample/EdgeDirectedRefine.h"
#include "imaging/filters/resample/ResampleTables.h"
#include "imaging/helpers/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <immintrin.h>

namespace {

// The five taps c - 2 ... c + 2 of one destination column or row.
template <typename Weight>
struct FiveTaps {
    LONG centre = 0;
    Weight weight[5] = {};
};

// Source position of destination index i with the half-pixel offset,
// centred on the nearest source index (round half up, kept inside).
template <typename Weight>
FiveTaps<Weight> TapsAt(LONG i, float scale, LONG sourceSize, float sharpness)
{
    FiveTaps<Weight> taps;
    const float u = static_cast<float>(i) * scale + (scale - 1.0f) / 2.0f;
    taps.centre = std::clamp<LONG>(static_cast<LONG>(std::floor(u + 0.5f)), 0, sourceSize - 1);
    const float c = static_cast<float>(taps.centre);
    const float before = std::fabs(u - (c - 1)), after = std::fabs(u - (c + 1));
    const float distances[5] = {before + 1, before, std::fabs(u - c), after, after + 1};
    for (int k = 0; k < 5; ++k) {
        const double w = SharpnessCubic(distances[k], sharpness);
        if constexpr (std::is_same_v<Weight, float>)
            taps.weight[k] = static_cast<float>(w);
        else
            taps.weight[k] = static_cast<Weight>(w * 1024.0 + 0.5);
    }
    return taps;
}

template <typename Sample>
const Sample* PixelAt(const BITMAP& image, LONG x, LONG y, int samples)
{
    const auto* row = static_cast<const BYTE*>(image.bmBits) + static_cast<SIZE_T>(image.bmWidthBytes) * y;
    return reinterpret_cast<const Sample*>(row) + static_cast<SIZE_T>(x) * samples;
}

template <typename Sample>
Sample* WritablePixelAt(const BITMAP& image, LONG x, LONG y, int samples)
{
    auto* row = static_cast<BYTE*>(image.bmBits) + static_cast<SIZE_T>(image.bmWidthBytes) * y;
    return reinterpret_cast<Sample*>(row) + static_cast<SIZE_T>(x) * samples;
}

bool Report(const CubicJob& job, LONG done, LONG total)
{
    return !job.progress || job.progress(job.context, static_cast<DWORD>(done), static_cast<DWORD>(total)) != 0;
}

// Destination rows in chunks spread over the processors (each row written
// by one thread, so the result is the same whatever their number);
// progress and cancelling are handled on the calling thread after each
// chunk, row by row.
template <typename RowBody>
void RunRows(const CubicJob& job, LONG total, const RowBody& body)
{
    // Four chunks or more, each large enough to keep every worker busy.
    constexpr LONG kMinChunk = 32;
    const LONG rows = job.destination.bmHeight;
    const LONG chunk = std::max(kMinChunk, rows / 4);
    for (LONG first = 0; first < rows; first += chunk) {
        const LONG end = std::min(rows, first + chunk);
        ParallelRows(end - first, [&](LONG a, LONG b) {
            for (LONG y = first + a; y < first + b; ++y)
                body(y);
        });
        for (LONG y = first; y < end; ++y)
            if (!Report(job, y, total))
                return;
    }
}

// The 5 x 5 mode. Bytes use weights x 1024 and an integer sum scaled back
// by 2^20; words use float weights.
template <typename Sample, typename Weight>
void FiveByFive(const CubicJob& job, int samples, int filtered)
{
    const BITMAP& s = job.source;
    const BITMAP& d = job.destination;
    const float fx = static_cast<float>(s.bmWidth) / static_cast<float>(d.bmWidth);
    const float fy = static_cast<float>(s.bmHeight) / static_cast<float>(d.bmHeight);
    std::vector<FiveTaps<Weight>> columns(static_cast<size_t>(d.bmWidth));
    for (LONG x = 0; x < d.bmWidth; ++x)
        columns[static_cast<size_t>(x)] = TapsAt<Weight>(x, fx, s.bmWidth, job.sharpness);
    RunRows(job, 5 * d.bmHeight, [&](LONG y) {
        const FiveTaps<Weight> rows = TapsAt<Weight>(y, fy, s.bmHeight, job.sharpness);
        for (LONG x = 0; x < d.bmWidth; ++x) {
            const FiveTaps<Weight>& cols = columns[static_cast<size_t>(x)];
            using Sum = std::conditional_t<std::is_same_v<Weight, float>, float, std::int64_t>;
            Sum sums[4] = {};
            // Weights rounded to 1/1024 (or floats) need not sum to exactly
            // one, so a channel whose 25 taps all read one value copies it:
            // flat areas stay exactly flat.
            Sample first[4] = {};
            bool flat[4] = {true, true, true, true};
            for (int ky = 0; ky < 5; ++ky) {
                const LONG sy = std::clamp<LONG>(rows.centre + ky - 2, 0, s.bmHeight - 1);
                for (int kx = 0; kx < 5; ++kx) {
                    const LONG sx = std::clamp<LONG>(cols.centre + kx - 2, 0, s.bmWidth - 1);
                    const Sample* p = PixelAt<Sample>(s, sx, sy, samples);
                    const Sum w = static_cast<Sum>(rows.weight[ky]) * static_cast<Sum>(cols.weight[kx]);
                    for (int c = 0; c < filtered; ++c) {
                        sums[c] += w * static_cast<Sum>(p[c]);
                        if (ky == 0 && kx == 0)
                            first[c] = p[c];
                        flat[c] = flat[c] && p[c] == first[c];
                    }
                }
            }
            Sample* out = WritablePixelAt<Sample>(d, x, y, samples);
            for (int c = 0; c < filtered; ++c) {
                if (flat[c]) {
                    out[c] = first[c];
                } else if constexpr (std::is_same_v<Weight, float>) {
                    out[c] = static_cast<Sample>(std::clamp(std::trunc(sums[c]), 0.0f, 65535.0f));
                } else {
                    const std::int64_t v = sums[c] / (1 << 20);
                    out[c] = static_cast<Sample>(v <= 0 ? 0 : std::min<std::int64_t>(v, 255));
                }
            }
            for (int c = filtered; c < samples; ++c)
                out[c] = 0;
        }
    });
}

double ReductionRadius(LONG source, LONG destination)
{
    const double r = std::min(2.0 * source / destination, source / 2.0 - 1.0);
    return std::min(r, 16.0);
}

// The taps of one destination index in the reduction mode: the first
// source index and the weights of the window from there.
struct Window {
    LONG first = 0;
    std::vector<float> weights;
};

Window WindowAt(double centre, double radius, LONG sourceSize, bool fixedTable)
{
    const ResampleTables& tables = GetResampleTables();
    Window window;
    window.first = std::max<LONG>(0, static_cast<LONG>(centre - radius) + 1);
    const LONG last = std::min<LONG>(sourceSize - 1, static_cast<LONG>(centre + radius));
    for (LONG i = window.first; i <= last; ++i) {
        const auto index = static_cast<size_t>(std::fabs(i - centre) * 512.0 / radius);
        float w = 0.0f;
        if (index < 512)
            w = fixedTable ? static_cast<float>(tables.catmullRomFixed[index]) : tables.catmullRomFloat[index];
        window.weights.push_back(w);
    }
    return window;
}

// line[v] += weight x row[v], a multiplication and an addition each (no
// fused multiply-add), so both versions give the same floats. One body,
// compiled once plainly and once inlined into the AVX2 version.
template <typename Sample>
[[gnu::always_inline]] inline void AddWeightedRowPlain(float* line, const Sample* row, float weight, size_t values)
{
    for (size_t v = 0; v < values; ++v)
        line[v] += weight * static_cast<float>(row[v]);
}

template <typename Sample>
__attribute__((target("avx2"))) void AddWeightedRowAvx2(float* line, const Sample* row, float weight, size_t values)
{
    AddWeightedRowPlain(line, row, weight, values);
}

template <typename Sample>
void AddWeightedRow(float* line, const Sample* row, float weight, size_t values)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        AddWeightedRowAvx2(line, row, weight, values);
    else
        AddWeightedRowPlain(line, row, weight, values);
}

// The widened Catmull-Rom window of strong reductions, normalised by the
// taps inside the image. The window is a row window times a column window,
// so each destination row first sums its source rows along the whole
// width, then each pixel sums its columns of that line: the same weights
// for a fraction of the multiplications.
template <typename Sample>
void Reduce(const CubicJob& job, int samples, int filtered, float largest, bool fixedTable)
{
    const BITMAP& s = job.source;
    const BITMAP& d = job.destination;
    const double fx = static_cast<double>(s.bmWidth) / d.bmWidth, fy = static_cast<double>(s.bmHeight) / d.bmHeight;
    const double rx = ReductionRadius(s.bmWidth, d.bmWidth), ry = ReductionRadius(s.bmHeight, d.bmHeight);
    std::vector<Window> columns(static_cast<size_t>(d.bmWidth));
    std::vector<float> columnWeights(static_cast<size_t>(d.bmWidth));
    LONG low = s.bmWidth, high = 0;
    for (LONG x = 0; x < d.bmWidth; ++x) {
        Window& window = columns[static_cast<size_t>(x)];
        window = WindowAt(x * fx, rx, s.bmWidth, fixedTable);
        for (float w : window.weights)
            columnWeights[static_cast<size_t>(x)] += w;
        low = std::min(low, window.first);
        high = std::max(high, window.first + static_cast<LONG>(window.weights.size()));
    }
    if (low >= high)
        return;
    const size_t values = static_cast<size_t>(high - low) * static_cast<size_t>(samples);
    RunRows(job, d.bmHeight, [&](LONG y) {
        const Window rows = WindowAt(y * fy, ry, s.bmHeight, fixedTable);
        float rowWeight = 0;
        std::vector<float> line(values + 1, 0.0f);
        for (size_t j = 0; j < rows.weights.size(); ++j) {
            const float wy = rows.weights[j];
            rowWeight += wy;
            AddWeightedRow(line.data(), PixelAt<Sample>(s, low, rows.first + static_cast<LONG>(j), samples), wy, values);
        }
        Sample* out = WritablePixelAt<Sample>(d, 0, y, samples);
        for (LONG x = 0; x < d.bmWidth; ++x, out += samples) {
            const Window& cols = columns[static_cast<size_t>(x)];
            const float* q = &line[static_cast<size_t>(cols.first - low) * static_cast<size_t>(samples)];
            // All channels of a tap in one vector (the fourth lane of a
            // three-channel pixel reads the next pixel or the line's spare
            // float and is dropped); each lane adds in the plain order.
            __m128 lanes = _mm_setzero_ps();
            for (size_t i = 0; i < cols.weights.size(); ++i, q += samples)
                lanes = _mm_add_ps(lanes, _mm_mul_ps(_mm_set1_ps(cols.weights[i]), _mm_loadu_ps(q)));
            float sums[4];
            _mm_storeu_ps(sums, lanes);
            const float weights = rowWeight * columnWeights[static_cast<size_t>(x)];
            for (int c = 0; c < filtered; ++c) {
                const float value = weights != 0 ? std::trunc(sums[c] / weights + 0.5f) : 0.0f;
                out[c] = static_cast<Sample>(value < 1 ? 0.0f : std::min(value, largest));
            }
        }
    });
}

bool SizesUsable(const CubicJob& job)
{
    return job.source.bmWidth >= 8 && job.source.bmHeight >= 8 && job.destination.bmWidth >= 8 &&
           job.destination.bmHeight >= 8 && job.source.bmBits && job.destination.bmBits && job.sharpness >= 0.0f &&
           job.sharpness <= 1.5f;
}

bool FiveByFiveMode(const CubicJob& job)
{
    return job.destination.bmWidth > 2.0 / 3.0 * job.source.bmWidth &&
           job.destination.bmHeight > 2.0 / 3.0 * job.source.bmHeight;
}

BITMAP Describe(const CDIB& image)
{
    BITMAP b{};
    b.bmWidth = image.GetWidth();
    b.bmHeight = image.GetHeight();
    b.bmWidthBytes = static_cast<LONG>(image.GetStride());
    b.bmPlanes = 1;
    b.bmBitsPixel = static_cast<WORD>(image.GetBitCount());
    b.bmBits = image.GetPixels();
    return b;
}

} // namespace

double SharpnessCubic(double d, double s)
{
    if (d < 1)
        return (2 * s / 3 + 0.5) * d * d * d - (s + 1) * d * d + (2 * s / 9 + 2.0 / 3);
    if (d < 2)
        return -((4 * s / 3 + 1) / 6) * d * d * d + (s + 1) * d * d - (4 * s / 3 + 2) * d + (4 * s / 9 + 4.0 / 3);
    return 0;
}

int CubicResample8(const CubicJob& job, bool fourChannels)
{
    if (!SizesUsable(job))
        return 1;
    const int samples = fourChannels ? 4 : 3;
    if (FiveByFiveMode(job))
        FiveByFive<BYTE, INT>(job, samples, samples);
    else
        Reduce<BYTE>(job, samples, samples, 255.0f, true);
    return 0;
}

int CubicResample16(const CubicJob& job)
{
    if (!SizesUsable(job))
        return 1;
    // The fourth word is resampled like the others: it is alpha wherever
    // the format has one, and a word left 0 would make the picture clear.
    if (FiveByFiveMode(job))
        FiveByFive<WORD, float>(job, 4, 4);
    else
        Reduce<WORD>(job, 4, 4, 65535.0f, false);
    return 0;
}

int HighQualityCubicResize(CDIBPtr source, CDIBPtr destination, float sharpness, bool colourRegion,
                           ImagingProgressCallback progress, void* context)
{
    if (!source || !destination || !source->GetPixels() || !destination->GetPixels() || source->IsTiled() ||
        destination->IsTiled())
        return 0;
    const int bits = source->GetBitCount();
    if ((bits != 24 && bits != 64) || destination->GetBitCount() != bits)
        return 0;
    const LONG sw = source->GetWidth(), sh = source->GetHeight();
    const LONG dw = destination->GetWidth(), dh = destination->GetHeight();
    if (sw == dw && sh == dh)
        return 0;
    bool wider, higher;
    if (sw == dw)
        wider = higher = dh >= sh;
    else if (sh == dh)
        wider = higher = dw >= sw;
    else
        wider = dw > sw, higher = dh > sh;
    CubicJob job;
    job.source = Describe(*source);
    job.destination = Describe(*destination);
    job.sharpness = sharpness;
    job.progress = progress;
    job.context = context;
    RefineJob refine;
    refine.cubic = job;
    refine.lastRow = dh - 1;
    refine.rowCount = dh;
    refine.colourRegion = colourRegion;
    // A sharpness out of range makes the kernel leave the destination
    // unwritten: that is a failed resize, not a result.
    const int cubic = bits == 64 ? CubicResample16(job) : CubicResample8(job, false);
    if (cubic != 0)
        return 0;
    if (wider && higher) {
        if (bits == 64)
            RefineEnlargement16(refine);
        else
            RefineEnlargement8(refine);
    }
    return 1;
}
