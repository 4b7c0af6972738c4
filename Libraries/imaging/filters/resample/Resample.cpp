#include "imaging/filters/resample/Resample.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/filters/resample/CubicResample.h"
#include "imaging/filters/resample/ResampleByteLines.h"
#include "imaging/filters/resample/ResampleKernels.h"
#include "imaging/filters/resample/ResampleParams.h"
#include "imaging/helpers/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Rows handed to the parallel loop between two progress reports: at least
// this many, and at most about 16 reports per pass so the workers are not
// started over too often.
const LONG kMinRowsPerReport = 64;

LONG RowsPerReport(LONG rows) { return std::max(kMinRowsPerReport, rows / 16); }

// Empties the current-source slot on every way out of Process.
class SourceSlot {
public:
    SourceSlot(CDIBPtr& slot, const CDIBPtr& source) : slot_(slot) { slot_ = source; }
    ~SourceSlot() { slot_.Release(); }

private:
    CDIBPtr& slot_;
};

// `share` of the work done as the callback's percentage: its place in the
// record's progress range, rounded to nearest; false when asked to stop.
bool ReportShare(const CFilterParams& params, double share)
{
    const double percent = (share * (params.ProgressEnd - params.ProgressStart) + params.ProgressStart) * 100.0;
    return params.Progress(params.ProgressContext, static_cast<DWORD>(std::lround(percent)), 100) != 0;
}

// Reports (done, total) on the calling thread; false when asked to stop.
class ResampleProgress {
public:
    ResampleProgress(const CFilterParams& params, LONG total) : params_(params), total_(std::max<LONG>(1, total)) {}
    bool Advance(LONG rows)
    {
        done_ += rows;
        return !params_.Progress || ReportShare(params_, static_cast<double>(done_) / total_);
    }

private:
    const CFilterParams& params_;
    LONG total_;
    LONG done_ = 0;
};

// The channel values of one output pixel from its weighted sums: colour
// channels shifted down 16 bits, the alpha channel (`alpha` >= 0) rounded.
template <typename T, int C, typename Sum>
void FinishSample(const Sum* sums, int alpha, T* out)
{
    const Sum top = std::numeric_limits<T>::max();
    for (int c = 0; c < C; ++c) {
        const Sum value = c == alpha ? static_cast<Sum>(std::lround(static_cast<double>(sums[c]) / 65535.0))
                                     : sums[c] >> 16;
        out[c] = static_cast<T>(std::clamp<Sum>(value, 0, top));
    }
}

// One output sample of `C` channels from the taps of one row: `base` is the
// source's first sample. When every tap reads the same pixel it is copied,
// so flat areas stay exactly flat whatever the rounding of the weights.
template <typename T, int C, typename Sum>
void ResampleSample(const T* base, const ResampleTap* taps, size_t count, int alpha, T* out)
{
    const T* firstPixel = base + static_cast<size_t>(taps[0].index) * C;
    Sum sums[C] = {};
    bool same = true;
    for (size_t t = 0; t < count; ++t) {
        const T* p = base + static_cast<size_t>(taps[t].index) * C;
        for (int c = 0; c < C; ++c) {
            sums[c] += static_cast<Sum>(taps[t].weight) * p[c];
            same = same && p[c] == firstPixel[c];
        }
    }
    if (same) {
        for (int c = 0; c < C; ++c)
            out[c] = firstPixel[c];
        return;
    }
    FinishSample<T, C, Sum>(sums, alpha, out);
}

// One output row from the taps' intermediate rows, a whole row per tap so
// the sums run along memory; `differs` marks values unlike the first tap's.
template <typename T, int C, typename Sum>
void ResampleRow(const T* const* rows, const ResampleTap* taps, size_t count, size_t values, int alpha,
                 std::vector<Sum>& sums, std::vector<BYTE>& differs, T* out)
{
    std::fill(sums.begin(), sums.end(), 0);
    std::fill(differs.begin(), differs.end(), 0);
    const T* first = rows[0];
    Sum* sum = sums.data();
    BYTE* differ = differs.data();
    for (size_t t = 0; t < count; ++t) {
        const T* row = rows[t];
        const Sum weight = taps[t].weight;
        for (size_t i = 0; i < values; ++i) {
            sum[i] += weight * row[i];
            differ[i] |= static_cast<BYTE>(row[i] != first[i]);
        }
    }
    for (size_t i = 0; i < values; i += C) {
        BYTE any = 0;
        for (int c = 0; c < C; ++c)
            any |= differ[i + c];
        if (!any) {
            for (int c = 0; c < C; ++c)
                out[i + c] = first[i + c];
        } else {
            FinishSample<T, C, Sum>(sum + i, alpha, out + i);
        }
    }
}

// The tap tables of the 16-bit formats or the compact weights of the
// 8-bit ones (ResampleByteLines).
template <typename Table>
struct KernelJob {
    const CDIB* source;
    CDIB* output;
    LONG firstRow;  // output rows produced: firstRow ... endRow - 1
    LONG endRow;
    Table columns;
    Table rows;
};

using ResampleJob = KernelJob<ResampleTapTable>;
using ByteJob = KernelJob<ResampleWeightTable>;

// Horizontal pass of every source row the output rows need into
// `intermediate` (dw pixels per row), then the vertical pass into the
// output. Both passes split rows over the workers.
template <typename T, int C, typename Sum>
bool ResampleKernelPasses(const ResampleJob& job, int alpha, ResampleProgress& progress)
{
    const LONG sh = job.source->GetHeight();
    const LONG dw = job.output->GetWidth();
    const size_t outStride = static_cast<size_t>(dw) * C;
    LONG low = sh, high = 0;
    for (size_t t = job.rows.first[static_cast<size_t>(job.firstRow)];
         t < job.rows.first[static_cast<size_t>(job.endRow)]; ++t) {
        low = std::min<LONG>(low, job.rows.taps[t].index);
        high = std::max<LONG>(high, job.rows.taps[t].index + 1);
    }
    if (low >= high)
        return false;
    std::vector<T> intermediate(static_cast<size_t>(high - low) * outStride);
    auto horizontal = [&](LONG first, LONG end) {
        for (LONG y = first; y < end; ++y) {
            const T* in = reinterpret_cast<const T*>(job.source->GetRow(low + y));
            T* out = intermediate.data() + static_cast<size_t>(y) * outStride;
            for (LONG x = 0; x < dw; ++x) {
                const size_t from = job.columns.first[static_cast<size_t>(x)];
                ResampleSample<T, C, Sum>(in, &job.columns.taps[from], job.columns.first[x + 1] - from, alpha,
                                          out + static_cast<size_t>(x) * C);
            }
        }
    };
    // Row padding is cleared so equal pictures have equal buffers.
    const size_t padding = GetWindowsStride(dw, job.output->GetBitCount()) - outStride * sizeof(T);
    auto vertical = [&](LONG first, LONG end) {
        std::vector<Sum> sums(outStride);
        std::vector<BYTE> differs(outStride);
        std::vector<const T*> rows;
        for (LONG r = first; r < end; ++r) {
            T* out = reinterpret_cast<T*>(job.output->GetRow(r));
            std::memset(out + outStride, 0, padding);
            const size_t from = job.rows.first[static_cast<size_t>(r)];
            const size_t count = job.rows.first[static_cast<size_t>(r) + 1] - from;
            rows.clear();
            for (size_t t = 0; t < count; ++t)
                rows.push_back(intermediate.data() +
                               static_cast<size_t>(job.rows.taps[from + t].index - low) * outStride);
            ResampleRow<T, C, Sum>(rows.data(), &job.rows.taps[from], count, outStride, alpha, sums, differs, out);
        }
    };
    const LONG sourceStep = RowsPerReport(high - low), outputStep = RowsPerReport(job.endRow - job.firstRow);
    for (LONG y = 0; y < high - low; y += sourceStep) {
        const LONG end = std::min<LONG>(high - low, y + sourceStep);
        ParallelRows(end - y, [&](LONG a, LONG b) { horizontal(y + a, y + b); });
        if (!progress.Advance(end - y))
            return false;
    }
    for (LONG r = job.firstRow; r < job.endRow; r += outputStep) {
        const LONG end = std::min<LONG>(job.endRow, r + outputStep);
        ParallelRows(end - r, [&](LONG a, LONG b) { vertical(r + a, r + b); });
        if (!progress.Advance(end - r))
            return false;
    }
    return true;
}

// The 16-bit formats; the 8-bit ones take RowsThenColumns or
// ColumnsThenRows.
bool RunKernelResize(const ResampleJob& job, int pixelFormat, ResampleProgress& progress)
{
    switch (pixelFormat) {
    case PixelFormatGrey16: return ResampleKernelPasses<WORD, 1, int64_t>(job, -1, progress);
    case PixelFormatRGB64: return ResampleKernelPasses<WORD, 4, int64_t>(job, 3, progress);
    default: return false;
    }
}

// Runs `body(first, end)` over rows 0 ... count - 1 on the workers, a
// progress report between blocks; false when asked to stop. The byte
// passes are quick, so a few large blocks keep every worker busy where
// sixteen small ones would start threads for a handful of rows each.
template <typename Body>
bool ReportedRows(LONG count, ResampleProgress& progress, const Body& body)
{
    const LONG step = std::max(kMinRowsPerReport * 4, count / 4);
    for (LONG y = 0; y < count; y += step) {
        const LONG end = std::min<LONG>(count, y + step);
        ParallelRows(end - y, [&](LONG a, LONG b) { body(y + a, y + b); });
        if (!progress.Advance(end - y))
            return false;
    }
    return true;
}

// Padding at the end of an output row is cleared so equal pictures have
// equal buffers.
void ClearRowPadding(const CDIB& output, BYTE* row, size_t values)
{
    std::memset(row + values, 0, GetWindowsStride(output.GetWidth(), output.GetBitCount()) - values);
}

// When the output has no more rows than the source: each output row is the
// weighted sum of its source rows at the source's width, then resampled
// along the row, so the costlier per-pixel pass runs on output rows only
// and nothing larger than a row is kept.
bool RowsThenColumns(const ByteJob& job, int channels, const CFilterParams& params)
{
    const size_t C = static_cast<size_t>(channels);
    const size_t lineValues = static_cast<size_t>(job.source->GetWidth()) * C;
    const size_t outValues = static_cast<size_t>(job.output->GetWidth()) * C;
    const size_t taps = static_cast<size_t>(job.rows.taps);
    ResampleProgress progress(params, job.endRow - job.firstRow);
    return ReportedRows(job.endRow - job.firstRow, progress, [&](LONG first, LONG end) {
        std::vector<BYTE> padded(job.columns.source.size() * C + kPaddedLineSlack);
        std::vector<const BYTE*> rows(taps);
        for (LONG r = job.firstRow + first; r < job.firstRow + end; ++r) {
            const size_t i = static_cast<size_t>(r);
            for (size_t k = 0; k < taps; ++k)
                rows[k] = job.source->GetRow(job.rows.source[static_cast<size_t>(job.rows.start[i]) + k]);
            // The row sums go straight into the padded line.
            ResampleByteRows(rows.data(), &job.rows.weights[i * taps], job.rows.used[i], lineValues,
                             padded.data() + static_cast<size_t>(job.columns.inside) * C);
            FillPaddedMargins(job.columns, channels, padded.data(), job.source->GetWidth());
            BYTE* out = job.output->GetRow(r);
            ResampleByteLine(padded.data(), job.columns, channels, out);
            ClearRowPadding(*job.output, out, outValues);
        }
    });
}

// When the output has more rows than the source: the source rows the band
// reads are resampled along the row first, then summed into output rows.
bool ColumnsThenRows(const ByteJob& job, int channels, const CFilterParams& params)
{
    const size_t C = static_cast<size_t>(channels);
    const size_t outValues = static_cast<size_t>(job.output->GetWidth()) * C;
    const size_t taps = static_cast<size_t>(job.rows.taps);
    LONG low = job.source->GetHeight(), high = 0;
    for (LONG r = job.firstRow; r < job.endRow; ++r)
        for (size_t k = 0; k < taps; ++k) {
            const LONG y = job.rows.source[static_cast<size_t>(job.rows.start[static_cast<size_t>(r)]) + k];
            low = std::min(low, y);
            high = std::max(high, y + 1);
        }
    std::vector<BYTE> intermediate(static_cast<size_t>(high - low) * outValues);
    ResampleProgress progress(params, (high - low) + (job.endRow - job.firstRow));
    const bool done = ReportedRows(high - low, progress, [&](LONG first, LONG end) {
        std::vector<BYTE> padded(job.columns.source.size() * C + kPaddedLineSlack);
        for (LONG y = first; y < end; ++y) {
            PadByteLine(job.source->GetRow(low + y), job.columns, channels, padded.data(), job.source->GetWidth());
            ResampleByteLine(padded.data(), job.columns, channels,
                             intermediate.data() + static_cast<size_t>(y) * outValues);
        }
    });
    return done && ReportedRows(job.endRow - job.firstRow, progress, [&](LONG first, LONG end) {
        std::vector<const BYTE*> rows(taps);
        for (LONG r = job.firstRow + first; r < job.firstRow + end; ++r) {
            const size_t i = static_cast<size_t>(r);
            for (size_t k = 0; k < taps; ++k) {
                const LONG y = job.rows.source[static_cast<size_t>(job.rows.start[i]) + k];
                rows[k] = intermediate.data() + static_cast<size_t>(y - low) * outValues;
            }
            BYTE* out = job.output->GetRow(r);
            ResampleByteRows(rows.data(), &job.rows.weights[i * taps], job.rows.used[i], outValues, out);
            ClearRowPadding(*job.output, out, outValues);
        }
    });
}

int ByteChannels(int pixelFormat)
{
    switch (pixelFormat) {
    case PixelFormatGrey8: return 1;
    case PixelFormatRGB24: return 3;
    case PixelFormatRGBA32: return 4;
    default: return 0;
    }
}

// Every output pixel is a copy of the source pixel nearest to it.
CDIBPtr NearestGrey8(const CDIBPtr& source, const CResampleParams& params)
{
    auto factory = CDIBFactory::GetInstance();
    CDIBPtr output = factory ? factory->CreateGrey8(params.Width, params.Height, nullptr) : CDIBPtr{};
    if (!output)
        return {};
    const LONG sw = source->GetWidth(), sh = source->GetHeight();
    std::vector<LONG> columns(static_cast<size_t>(params.Width));
    for (LONG j = 0; j < params.Width; ++j)
        columns[static_cast<size_t>(j)] = std::clamp<LONG>(
            static_cast<LONG>(std::nearbyint(static_cast<float>(j) * static_cast<float>(sw) / params.Width)), 0, sw - 1);
    ParallelRows(params.Height, [&](LONG first, LONG end) {
        for (LONG i = first; i < end; ++i) {
            const LONG row = std::clamp<LONG>(
                static_cast<LONG>(std::nearbyint(static_cast<float>(i) * static_cast<float>(sh) / params.Height)), 0,
                sh - 1);
            const BYTE* in = source->GetRow(row);
            BYTE* out = output->GetRow(i);
            for (LONG j = 0; j < params.Width; ++j)
                out[j] = in[columns[static_cast<size_t>(j)]];
        }
    });
    return output;
}

int BytesPerPixel(int pixelFormat)
{
    switch (pixelFormat) {
    case PixelFormatRGB64: return 8;
    case PixelFormatGrey16: return 2;
    case PixelFormatRGBA32: return 4;
    case PixelFormatGrey8: return 1;
    default: return 3;
    }
}

CDIBPtr MakeOutput(const CDIBPtr& source, const CResampleParams& params)
{
    if (params.TargetImage)
        return params.TargetImage;
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    if (source->GetPixelFormat() == PixelFormatGrey8)
        return factory->CreateGrey8(params.Width, params.Height, nullptr);
    return factory->GetDIB(params.Width, params.Height, source->GetBitCount(), source->GetColorCount(),
                           source->GetColorTable(), nullptr, source->GetPixelFormat() == PixelFormatGrey16, 0);
}

// The callback of the high-quality resize, (context, done, total), as a
// percentage of the record's progress range.
struct CubicProgress {
    const CFilterParams* params;
};

INT ForwardCubicProgress(void* context, DWORD done, DWORD total)
{
    const CFilterParams& params = *static_cast<CubicProgress*>(context)->params;
    return ReportShare(params, total ? static_cast<double>(done) / total : 1.0) ? 1 : 0;
}

// Mode 7: the high-quality cubic resize with the record's sharpening (as
// its sharpness, kept to 0 ... 1.5) and sharpen flag (the colour-region
// test), for whole 24- and 64-bit colour images of at least 8 x 8 into a
// contiguous output. False when it does not apply or refuses, so the
// kernel resize (Lanczos 3) runs instead.
bool RunHighQualityCubic(const CDIBPtr& source, const CDIBPtr& output, const CResampleParams& record, int format)
{
    if (record.Mode != 7 || record.Width < 8 || record.Height < 8 || record.TargetImage ||
        (format != PixelFormatRGB24 && format != PixelFormatRGB64) || output->IsTiled())
        return false;
    const float sharpness = std::clamp(record.Sharpening, 0.0f, 1.5f);
    CubicProgress progress{&record};
    return HighQualityCubicResize(source, output, sharpness, record.SharpenFlag != 0,
                                  record.Progress ? ForwardCubicProgress : nullptr, &progress) == 1;
}

} // namespace

CResample::CResample()
{
    supportedFormats_ = {PixelFormatGrey8, PixelFormatRGB24, PixelFormatRGBA32, PixelFormatRGB64, PixelFormatGrey16};
}

CResample::~CResample() = default;

SIZE CResample::GetOutputSize(const CDIBPtr&, const CFilterParams& params) const
{
    const auto* resample = dynamic_cast<const CResampleParams*>(&params);
    return resample ? SIZE{resample->Width, resample->Height} : SIZE{0, 0};
}

CDIBPtr CResample::Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params)
{
    SourceSlot slot(source_, source);
    result.Release();
    const auto* record = dynamic_cast<const CResampleParams*>(&params);
    if (!record || !source || record->Width <= 0 || record->Height <= 0 || source->GetWidth() <= 0 ||
        source->GetHeight() <= 0)
        return {};
    const int format = source->GetPixelFormat();
    if (!IsFormatSupported(format))
        return {};
    if (record->Mode == 8 && format == PixelFormatGrey8) {
        result = NearestGrey8(source, *record);
        return result;
    }
    const double bytes = static_cast<double>(BytesPerPixel(format)) * record->Width * record->Height;
    if (bytes > 2147483647.0)
        return {};
    CDIBPtr output = MakeOutput(source, *record);
    if (!output || output->GetWidth() != record->Width || output->GetHeight() != record->Height ||
        output->GetBitCount() != source->GetBitCount())
        return {};
    if (RunHighQualityCubic(source, output, *record, format)) {
        result = output;
        return result;
    }
    ResampleKernel kernel = KernelForMode(record->Mode);
    double support = KernelSupport(kernel);
    // A kernel wider than the output would blur it into one colour.
    if (record->Width < support || record->Height < support) {
        kernel = ResampleKernelBox;
        support = KernelSupport(kernel);
    }
    ResampleJob job{source.Get(), output.Get(), 0, record->Height, {}, {}};
    if (record->TargetImage) {
        job.firstRow = std::clamp<LONG>(record->BandFirstRow, 0, record->Height);
        job.endRow = std::clamp<LONG>(record->BandEndRow, job.firstRow, record->Height);
        if (job.firstRow == job.endRow) {
            result = output;
            return result;
        }
    }
    if (const int channels = ByteChannels(format)) {
        ByteJob bytes{job.source, job.output, job.firstRow, job.endRow, {}, {}};
        bytes.columns = BuildResampleWeights(kernel, support, source->GetWidth(), record->Width);
        bytes.rows = BuildResampleWeights(kernel, support, source->GetHeight(), record->Height);
        const bool done = record->Height <= source->GetHeight() ? RowsThenColumns(bytes, channels, params)
                                                                : ColumnsThenRows(bytes, channels, params);
        if (!done)
            return {};
    } else {
        job.columns = BuildResampleTaps(kernel, support, source->GetWidth(), record->Width);
        job.rows = BuildResampleTaps(kernel, support, source->GetHeight(), record->Height);
        ResampleProgress progress(params, source->GetHeight() + (job.endRow - job.firstRow));
        if (!RunKernelResize(job, format, progress))
            return {};
    }
    result = output;
    return result;
}
