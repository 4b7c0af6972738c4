#include "imaging/filters/geometry/FlipPixels.h"

#include "imaging/buffer/DIB.h"
#include "imaging/filters/geometry/PixelMoves.h"

bool FlipPixels(const CDIBPtr& source, const CDIBPtr& destination, bool horizontal, bool vertical,
                ImagingProgressCallback progress, void* context, double, double)
{
    if (!source || !destination || source->GetBitCount() != destination->GetBitCount() ||
        !IsMovableBitCount(source->GetBitCount()) || !source->IsSameSize(destination))
        return false;
    const LONG w = source->GetWidth(), h = source->GetHeight();
    return MovePixels(source, destination,
                      [&](LONG x, LONG y, LONG* sx, LONG* sy) {
                          *sx = horizontal ? w - 1 - x : x;
                          *sy = vertical ? h - 1 - y : y;
                      },
                      progress, context);
}
