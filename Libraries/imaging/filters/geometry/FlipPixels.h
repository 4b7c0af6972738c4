#pragma once
// Mirroring a buffer into a destination of the same size and format.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"

// 1, 4, 8, 16, 24, 32 and 64 bits per pixel; the two options are passed
// through by callers and not used. False for other depths, a destination
// that does not match and cancellation.
bool FlipPixels(const CDIBPtr& source, const CDIBPtr& destination, bool horizontal, bool vertical,
                ImagingProgressCallback progress, void* context, double option1, double option2);
