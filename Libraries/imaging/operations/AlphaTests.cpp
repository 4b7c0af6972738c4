#include "imaging/operations/AlphaTests.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/PixelFormat.h"
#include "imaging/helpers/ParallelRows.h"
#include "imaging/pixels/Samples16.h"

#include <atomic>

namespace {

// True when every alpha equals `wanted` (0 or the full value); workers stop
// once any of them has found another value.
bool EveryAlphaIs(const CDIBPtr& source, bool full)
{
    if (!source)
        return false;
    const int format = source->GetPixelFormat();
    if (format != PixelFormatRGBA32 && format != PixelFormatRGB64)
        return false;
    const bool deep = format == PixelFormatRGB64;
    const unsigned wanted = full ? (deep ? 65535u : 255u) : 0u;
    const LONG width = source->GetWidth();
    std::atomic<bool> holds{true};
    ParallelRows(source->GetHeight(), [&](LONG first, LONG end) {
        for (LONG row = first; row < end && holds.load(std::memory_order_relaxed); ++row) {
            const BYTE* p = source->GetRow(row);
            for (LONG x = 0; x < width; ++x) {
                const unsigned alpha = deep ? Load16(p + 8 * x + 6) : p[4 * x + 3];
                if (alpha != wanted) {
                    holds.store(false, std::memory_order_relaxed);
                    return;
                }
            }
        }
    });
    return holds.load();
}

} // namespace

bool IsFullyOpaque(const CDIBPtr& source) { return EveryAlphaIs(source, true); }

bool IsFullyTransparent(const CDIBPtr& source) { return EveryAlphaIs(source, false); }
