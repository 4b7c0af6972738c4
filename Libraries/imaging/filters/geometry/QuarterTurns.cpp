#include "imaging/filters/geometry/QuarterTurns.h"

#include "imaging/buffer/DIB.h"
#include "imaging/filters/geometry/PixelMoves.h"

bool RotateByQuarterTurns(const CDIBPtr& source, const CDIBPtr& destination, int angle, ImagingProgressCallback progress,
                          void* context, double, double)
{
    if (!source || !destination || source->GetBitCount() != destination->GetBitCount() ||
        !IsMovableBitCount(source->GetBitCount()))
        return false;
    const LONG w = source->GetWidth(), h = source->GetHeight();
    const bool swapped = angle == 90 || angle == 270;
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270)
        return false;
    if (destination->GetWidth() != (swapped ? h : w) || destination->GetHeight() != (swapped ? w : h))
        return false;
    // Picture coordinates, y down: a clockwise quarter turn takes the
    // source's left column to the destination's top row.
    switch (angle) {
    case 90:
        return MovePixels(source, destination, [&](LONG x, LONG y, LONG* sx, LONG* sy) { *sx = y; *sy = h - 1 - x; },
                          progress, context);
    case 180:
        return MovePixels(source, destination,
                          [&](LONG x, LONG y, LONG* sx, LONG* sy) { *sx = w - 1 - x; *sy = h - 1 - y; }, progress, context);
    case 270:
        return MovePixels(source, destination, [&](LONG x, LONG y, LONG* sx, LONG* sy) { *sx = w - 1 - y; *sy = x; },
                          progress, context);
    default:
        return MovePixels(source, destination, [](LONG x, LONG y, LONG* sx, LONG* sy) { *sx = x; *sy = y; }, progress,
                          context);
    }
}
