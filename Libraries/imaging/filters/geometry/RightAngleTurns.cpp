#include "imaging/filters/geometry/RightAngleTurns.h"

#include "imaging/buffer/DIB.h"
#include "imaging/filters/geometry/PixelMoves.h"
#include "imaging/helpers/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Destination rows and columns handled together: a strip of rows reads
// neighbouring pixels of each source row while they are still in cache.
const LONG kStripRows = 16;
const LONG kTileColumns = 64;

// Counts finished rows over all workers; the calling thread's worker turns
// them into percentages of the caller's range and asks whether to go on.
class TurnProgress {
public:
    TurnProgress(ImagingProgressCallback progress, void* context, double start, double end, LONG total)
        : progress_(progress), context_(context), start_(start), end_(end), total_(std::max<LONG>(1, total))
    {
    }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    void Done(LONG rows, bool reporter)
    {
        const LONG before = done_.fetch_add(rows);
        if (!reporter || !progress_)
            return;
        const long p0 = Percent(before), p1 = Percent(before + rows);
        if (p0 < p1 && !progress_(context_, static_cast<DWORD>(p1), 100))
            cancelled_.store(true);
    }

private:
    long Percent(LONG rows) const
    {
        return std::lround((static_cast<double>(rows) / total_ * (end_ - start_) + start_) * 100.0);
    }

    ImagingProgressCallback progress_;
    void* context_;
    double start_, end_;
    LONG total_;
    std::atomic<LONG> done_{0};
    std::atomic<bool> cancelled_{false};
};

// Quarter turns of whole-byte pixels of N bytes, in memory rows (bottom-up
// storage): destination row r reads one source column, from the first or
// the last memory row on.
template <size_t N>
bool QuarterTurnBytes(const CDIB& source, const CDIB& destination, bool clockwise, TurnProgress& progress)
{
    const LONG dw = destination.GetWidth(), dh = destination.GetHeight(), sh = source.GetHeight();
    // Destination column x reads this source row: looked up once, not per pixel.
    std::vector<const BYTE*> rows(static_cast<size_t>(dw));
    for (LONG x = 0; x < dw; ++x)
        rows[static_cast<size_t>(x)] = source.GetRow(clockwise ? x : sh - 1 - x);
    ParallelRows(dh, [&](LONG first, LONG end) {
        for (LONG strip = first; strip < end && !progress.Cancelled(); strip += kStripRows) {
            const LONG stripEnd = std::min(end, strip + kStripRows);
            for (LONG x0 = 0; x0 < dw; x0 += kTileColumns) {
                const LONG x1 = std::min(dw, x0 + kTileColumns);
                for (LONG r = strip; r < stripEnd; ++r) {
                    BYTE* d = destination.GetRow(r);
                    const size_t column = static_cast<size_t>(clockwise ? dh - 1 - r : r) * N;
                    for (LONG x = x0; x < x1; ++x)
                        std::memcpy(d + static_cast<size_t>(x) * N, rows[static_cast<size_t>(x)] + column, N);
                }
            }
            progress.Done(stripEnd - strip, first == 0);
        }
    });
    return !progress.Cancelled();
}

template <size_t N>
bool HalfTurnBytes(const CDIB& source, const CDIB& destination, TurnProgress& progress)
{
    const LONG w = source.GetWidth(), h = source.GetHeight();
    ParallelRows(h, [&](LONG first, LONG end) {
        for (LONG r = first; r < end && !progress.Cancelled(); ++r) {
            const BYTE* s = source.GetRow(h - 1 - r);
            BYTE* d = destination.GetRow(r);
            for (LONG x = 0; x < w; ++x)
                std::memcpy(d + static_cast<size_t>(x) * N, s + static_cast<size_t>(w - 1 - x) * N, N);
            progress.Done(1, first == 0);
        }
    });
    return !progress.Cancelled();
}

template <size_t N>
bool TurnBytes(const CDIB& source, const CDIB& destination, int angle, TurnProgress& progress)
{
    if (angle == 180)
        return HalfTurnBytes<N>(source, destination, progress);
    return QuarterTurnBytes<N>(source, destination, angle == 90, progress);
}

bool TurnWholePixels(const CDIB& source, const CDIB& destination, int angle, TurnProgress& progress)
{
    switch (source.GetBitCount()) {
    case 8: return TurnBytes<1>(source, destination, angle, progress);
    case 16: return TurnBytes<2>(source, destination, angle, progress);
    case 24: return TurnBytes<3>(source, destination, angle, progress);
    case 32: return TurnBytes<4>(source, destination, angle, progress);
    case 64: return TurnBytes<8>(source, destination, angle, progress);
    default: return false;
    }
}

// 1- and 4-bit pixels share bytes: the generic pixel mover places them.
bool TurnPackedPixels(const CDIBPtr& source, const CDIBPtr& destination, int angle, TurnProgress& progress)
{
    const LONG w = source->GetWidth(), h = source->GetHeight();
    auto report = [](void* context, DWORD done, DWORD) -> INT {
        auto* p = static_cast<TurnProgress*>(context);
        (void)done;
        p->Done(1, true);
        return p->Cancelled() ? 0 : 1;
    };
    switch (angle) {
    case 90:
        return MovePixels(source, destination, [&](LONG x, LONG y, LONG* sx, LONG* sy) { *sx = y; *sy = h - 1 - x; },
                          report, &progress);
    case 180:
        return MovePixels(source, destination,
                          [&](LONG x, LONG y, LONG* sx, LONG* sy) { *sx = w - 1 - x; *sy = h - 1 - y; }, report,
                          &progress);
    default:
        return MovePixels(source, destination, [&](LONG x, LONG y, LONG* sx, LONG* sy) { *sx = w - 1 - y; *sy = x; },
                          report, &progress);
    }
}

} // namespace

int ReduceRightAngle(int angle)
{
    const int a = (angle + 360) % 360;
    return a == 0 || a == 90 || a == 180 || a == 270 ? a : -1;
}

SIZE RotatedSize(LONG width, LONG height, int angle)
{
    const int a = ReduceRightAngle(angle);
    return a == 90 || a == 270 ? SIZE{height, width} : SIZE{width, height};
}

void RotatePoints(LONG width, LONG height, int angle, POINT* points, size_t count)
{
    const int a = ReduceRightAngle(angle);
    for (size_t i = 0; points && i < count; ++i) {
        const POINT p = points[i];
        if (a == 90)
            points[i] = POINT{height - 1 - p.y, p.x};
        else if (a == 180)
            points[i] = POINT{width - 1 - p.x, height - 1 - p.y};
        else if (a == 270)
            points[i] = POINT{p.y, width - 1 - p.x};
    }
}

bool RotateImageByRightAngleInto(const CDIBPtr& source, const CDIBPtr& destination, int angle,
                                 ImagingProgressCallback progress, void* context, double progressStart,
                                 double progressEnd)
{
    const int a = ReduceRightAngle(angle);
    if (a < 0 || !source || !destination || !source->GetHeader() || !destination->GetHeader())
        return false;
    const int bits = source->GetBitCount();
    const SIZE turned = RotatedSize(source->GetWidth(), source->GetHeight(), a);
    if (!IsMovableBitCount(bits) || destination->GetBitCount() != bits || destination->GetWidth() != turned.cx ||
        destination->GetHeight() != turned.cy)
        return false;
    if (a == 0) {
        const SIZE_T bytes = GetWindowsStride(source->GetWidth(), bits);
        for (LONG y = 0; y < source->GetHeight(); ++y)
            std::memcpy(destination->GetRow(y), source->GetRow(y), bytes);
        return true;
    }
    TurnProgress report(progress, context, progressStart, progressEnd, destination->GetHeight());
    if (bits < 8)
        return TurnPackedPixels(source, destination, a, report);
    return TurnWholePixels(*source, *destination, a, report);
}
