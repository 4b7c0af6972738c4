#include "imaging/filters/geometry/PixelMoves.h"

#include "imaging/buffer/DIB.h"
#include "imaging/helpers/ParallelRows.h"

#include <atomic>
#include <cstring>

bool IsMovableBitCount(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64;
}

bool MovePixels(const CDIBPtr& source, const CDIBPtr& destination,
                const std::function<void(LONG x, LONG y, LONG* sx, LONG* sy)>& from, ImagingProgressCallback progress,
                void* context)
{
    const int bits = destination->GetBitCount();
    const LONG width = destination->GetWidth(), height = destination->GetHeight();
    const LONG sourceHeight = source->GetHeight();
    std::atomic<bool> cancelled{false};
    ParallelRows(height, [&](LONG first, LONG end) {
        for (LONG row = first; row < end && !cancelled.load(std::memory_order_relaxed); ++row) {
            BYTE* d = destination->GetRow(row);
            const LONG y = height - 1 - row;
            for (LONG x = 0; x < width; ++x) {
                LONG sx, sy;
                from(x, y, &sx, &sy);
                const BYTE* s = source->GetRow(sourceHeight - 1 - sy);
                if (bits >= 8) {
                    const SIZE_T n = static_cast<SIZE_T>(bits / 8);
                    std::memcpy(d + x * n, s + sx * n, n);
                } else {
                    const int perByte = 8 / bits, mask = (1 << bits) - 1;
                    const int value = (s[sx / perByte] >> ((perByte - 1 - sx % perByte) * bits)) & mask;
                    const int shift = (perByte - 1 - x % perByte) * bits;
                    d[x / perByte] = static_cast<BYTE>((d[x / perByte] & ~(mask << shift)) | (value << shift));
                }
            }
            if (first == 0 && progress && !progress(context, static_cast<DWORD>(row + 1), static_cast<DWORD>(height)))
                cancelled.store(true);
        }
    });
    return !cancelled.load();
}
