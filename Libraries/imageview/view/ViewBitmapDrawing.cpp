#include "imageview/view/ViewBitmapDrawing.h"

#include "imaging/buffer/DIB.h"
#include "imaging/colour/ColorManager.h"
#include "imaging/filters/gamma/GammaTable.h"
#include "imaging/helpers/ParallelRows.h"

#include <algorithm>
#include <vector>

namespace {

// Picture row y of the buffer as 24-bit pixels: the buffer's own row when
// it is 24-bit, else converted into `scratch`.
class SourceRows {
public:
    explicit SourceRows(const CDIB& dib) : dib_(dib), bottomUp_(dib.GetHeader()->biHeight > 0) {}

    const BYTE* Row(LONG y, std::vector<BYTE>& scratch) const
    {
        const LONG height = dib_.GetHeight();
        const BYTE* row = dib_.GetRow(bottomUp_ ? height - 1 - y : y);
        if (!row)
            return nullptr;
        const int bits = dib_.GetBitCount();
        if (bits == 24)
            return row;
        const LONG width = dib_.GetWidth();
        scratch.resize(static_cast<std::size_t>(width) * 3);
        if (bits == 32) {
            for (LONG x = 0; x < width; ++x) {
                scratch[x * 3] = row[x * 4];
                scratch[x * 3 + 1] = row[x * 4 + 1];
                scratch[x * 3 + 2] = row[x * 4 + 2];
            }
        } else {
            for (LONG x = 0; x < width; ++x)
                dib_.GetPixel(x, y, &scratch[x * 3]);
        }
        return scratch.data();
    }

private:
    const CDIB& dib_;
    bool bottomUp_;
};

bool Usable(const CDIBPtr& dib, const RECT& source, LONG width, LONG height)
{
    if (!dib || width <= 0 || height <= 0 || !dib->GetHeader() || (!dib->GetPixels() && !dib->IsTiled()))
        return false;
    return source.left >= 0 && source.top >= 0 && source.right <= dib->GetWidth() &&
           source.bottom <= dib->GetHeight() && source.right > source.left && source.bottom > source.top;
}

void ScaleReplicated(const SourceRows& rows, const RECT& s, ViewRows& out)
{
    const LONG w = out.Width(), h = out.Height(), sw = s.right - s.left, sh = s.bottom - s.top;
    std::vector<LONG> columns(w);
    for (LONG j = 0; j < w; ++j)
        columns[j] = (s.left + static_cast<LONG>(static_cast<long long>(j) * sw / w)) * 3;
    ParallelRows(h, [&](LONG first, LONG end) {
        std::vector<BYTE> scratch;
        LONG cachedRow = -1;
        const BYTE* source = nullptr;
        for (LONG i = first; i < end; ++i) {
            const LONG y = s.top + static_cast<LONG>(static_cast<long long>(i) * sh / h);
            if (y != cachedRow) {
                source = rows.Row(y, scratch);
                cachedRow = y;
            }
            BYTE* target = out.Row(i);
            if (!source)
                continue;
            for (LONG j = 0; j < w; ++j) {
                const BYTE* p = source + columns[j];
                target[0] = p[0];
                target[1] = p[1];
                target[2] = p[2];
                target += 3;
            }
        }
    });
}

void FillSampledRows(const SourceRows& rows, const RECT& s, ViewRows& out)
{
    const LONG w = out.Width(), h = out.Height(), sw = s.right - s.left, sh = s.bottom - s.top;
    std::vector<LONG> columns(w);
    for (LONG j = 0; j < w; ++j)
        columns[j] = (s.left + static_cast<LONG>((static_cast<long long>(j) * sw * 2 + w) / (2LL * w))) * 3;
    for (LONG j = 0; j < w; ++j)
        columns[j] = std::min<LONG>(columns[j], (s.right - 1) * 3);
    ParallelRows(h, [&](LONG first, LONG end) {
        std::vector<BYTE> scratch;
        for (LONG i = first; i < end; ++i) {
            BYTE* target = out.Row(i);
            const LONG sampled = i - i % 3;
            if (sampled != i && sampled >= first) {
                std::copy(out.Row(sampled), out.Row(sampled) + w * 3, target);
                continue;
            }
            const LONG y = s.top + static_cast<LONG>(static_cast<long long>(sampled) * sh / h);
            const BYTE* source = rows.Row(y, scratch);
            if (!source)
                continue;
            for (LONG j = 0; j < w; ++j, target += 3)
                std::copy(source + columns[j], source + columns[j] + 3, target);
        }
    });
}

// Linear interpolation between the neighbouring source pixels, in 8-bit
// fractions; positions outside the region are read at its edge.
void ScaleInterpolated(const SourceRows& rows, const RECT& s, ViewRows& out)
{
    const LONG w = out.Width(), h = out.Height(), sw = s.right - s.left, sh = s.bottom - s.top;
    struct Tap {
        LONG x0, x1;
        int f;
    };
    auto tap = [](LONG i, LONG outSize, LONG first, LONG size) {
        const double pos = (i + 0.5) * size / outSize - 0.5;
        LONG p = static_cast<LONG>(pos < 0 ? 0 : pos);
        int f = pos < 0 ? 0 : static_cast<int>((pos - p) * 256.0 + 0.5);
        if (f >= 256) {
            ++p;
            f = 0;
        }
        const LONG p0 = std::min(first + p, first + size - 1);
        const LONG p1 = std::min(p0 + 1, first + size - 1);
        return Tap{p0, p1, f};
    };
    std::vector<Tap> columns(w);
    for (LONG j = 0; j < w; ++j) {
        columns[j] = tap(j, w, s.left, sw);
        columns[j].x0 *= 3;
        columns[j].x1 *= 3;
    }
    ParallelRows(h, [&](LONG first, LONG end) {
        std::vector<BYTE> scratch0, scratch1;
        for (LONG i = first; i < end; ++i) {
            const Tap r = tap(i, h, s.top, sh);
            const BYTE* a = rows.Row(r.x0, scratch0);
            const BYTE* b = rows.Row(r.x1, scratch1);
            if (!a || !b)
                continue;
            BYTE* target = out.Row(i);
            const int fy = r.f;
            for (LONG j = 0; j < w; ++j) {
                const Tap& c = columns[j];
                for (int k = 0; k < 3; ++k) {
                    const int top = a[c.x0 + k] * (256 - c.f) + a[c.x1 + k] * c.f;
                    const int bottom = b[c.x0 + k] * (256 - c.f) + b[c.x1 + k] * c.f;
                    target[k] = static_cast<BYTE>((top * (256 - fy) + bottom * fy + 32768) >> 16);
                }
                target += 3;
            }
        }
    });
}

// Each destination pixel averages up to 4 x 4 point samples spread over
// its source area.
struct SampleSpan {
    int count = 0;
    LONG at[4] = {};
};

SampleSpan Samples(LONG i, LONG outSize, LONG first, LONG size)
{
    const long long from = static_cast<long long>(i) * size / outSize;
    long long to = static_cast<long long>(i + 1) * size / outSize;
    if (to <= from)
        to = from + 1;
    SampleSpan span;
    span.count = static_cast<int>(std::min<long long>(4, to - from));
    for (int k = 0; k < span.count; ++k)
        span.at[k] = first + static_cast<LONG>(from + (to - from) * (2 * k + 1) / (2 * span.count));
    return span;
}

void ScaleReduced(const SourceRows& rows, const RECT& s, ViewRows& out)
{
    const LONG w = out.Width(), h = out.Height(), sw = s.right - s.left, sh = s.bottom - s.top;
    std::vector<SampleSpan> columns(w);
    for (LONG j = 0; j < w; ++j) {
        columns[j] = Samples(j, w, s.left, sw);
        for (int k = 0; k < columns[j].count; ++k)
            columns[j].at[k] *= 3;
    }
    ParallelRows(h, [&](LONG first, LONG end) {
        std::vector<BYTE> scratch[4];
        const BYTE* sourceRows[4];
        for (LONG i = first; i < end; ++i) {
            const SampleSpan ys = Samples(i, h, s.top, sh);
            int rowCount = 0;
            for (int k = 0; k < ys.count; ++k)
                if (const BYTE* row = rows.Row(ys.at[k], scratch[k]))
                    sourceRows[rowCount++] = row;
            if (rowCount == 0)
                continue;
            BYTE* target = out.Row(i);
            for (LONG j = 0; j < w; ++j, target += 3) {
                const SampleSpan& c = columns[j];
                unsigned b = 0, g = 0, r = 0;
                for (int k = 0; k < rowCount; ++k) {
                    const BYTE* row = sourceRows[k];
                    for (int m = 0; m < c.count; ++m) {
                        const BYTE* p = row + c.at[m];
                        b += p[0];
                        g += p[1];
                        r += p[2];
                    }
                }
                const unsigned n = static_cast<unsigned>(rowCount * c.count);
                target[0] = static_cast<BYTE>((b + n / 2) / n);
                target[1] = static_cast<BYTE>((g + n / 2) / n);
                target[2] = static_cast<BYTE>((r + n / 2) / n);
            }
        }
    });
}

int Draw(HDC dc, const RECT& destination, const RECT& source, const CDIBPtr& dib, ViewScaling scaling,
         const ViewDrawOptions& options, ViewRows* drawn)
{
    ViewRows rows;
    if (!ScaleRegion(dib, source, destination.right - destination.left, destination.bottom - destination.top, scaling,
                     options, rows))
        return 0;
    rows.BlitAll(dc, destination.left, destination.top);
    const int count = rows.Height();
    if (drawn)
        *drawn = std::move(rows);
    return count;
}

} // namespace

bool ScaleRegion(const CDIBPtr& dib, const RECT& source, LONG width, LONG height, ViewScaling scaling,
                 const ViewDrawOptions& options, ViewRows& rows)
{
    if (!Usable(dib, source, width, height))
        return false;
    rows.Resize(width, height);
    const SourceRows reader(*dib);
    switch (scaling) {
    case ViewScaling::Interpolate:
        ScaleInterpolated(reader, source, rows);
        break;
    case ViewScaling::Replicate:
        ScaleReplicated(reader, source, rows);
        break;
    case ViewScaling::Reduce:
        ScaleReduced(reader, source, rows);
        break;
    case ViewScaling::FastSample:
        FillSampledRows(reader, source, rows);
        break;
    }
    FinishRows(rows, options);
    return true;
}

void FinishRows(ViewRows& rows, const ViewDrawOptions& options)
{
    const LONG w = rows.Width();
    const ExposureWarnings& warn = options.warnings;
    if (warn.On()) {
        for (LONG y = 0; y < rows.Height(); ++y) {
            BYTE* p = rows.Row(y);
            for (LONG x = 0; x < w; ++x, p += 3) {
                const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
                if (warn.highlights && high >= warn.highlightThreshold) {
                    p[0] = 0; p[1] = 0; p[2] = 255;
                } else if (warn.shadows && low <= warn.shadowThreshold) {
                    p[0] = 0; p[1] = 255; p[2] = 0;
                }
            }
        }
    }
    if (options.gamma && options.gamma->GetGamma() != 1.0)
        for (LONG y = 0; y < rows.Height(); ++y)
            options.gamma->ApplyRGB24InPlace(rows.Row(y), static_cast<SIZE_T>(w));
    if (options.transform && !rows.Empty())
        options.transform->TransformRowsInPlace(rows.Row(0), rows.Height(), w, static_cast<LONG>(rows.Stride()));
}

int DrawBitmapInterpolated(HDC dc, const RECT& destination, const RECT& source, const CDIBPtr& dib,
                           const ViewDrawOptions& options)
{
    return Draw(dc, destination, source, dib, ViewScaling::Interpolate, options, nullptr);
}

int DrawBitmapReplicated(HDC dc, const RECT& destination, const RECT& source, const CDIBPtr& dib,
                         const ViewDrawOptions& options)
{
    return Draw(dc, destination, source, dib, ViewScaling::Replicate, options, nullptr);
}

int DrawBitmapReduced(HDC dc, const RECT& destination, const RECT& source, const CDIBPtr& dib,
                      const ViewDrawOptions& options, ViewRows* drawn)
{
    return Draw(dc, destination, source, dib, ViewScaling::Reduce, options, drawn);
}
