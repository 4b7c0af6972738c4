#pragma once
// New buffers turned by quarter turns or mirrored.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"

// Clockwise by `angle` degrees, taken modulo 360 (so -90 is 270); 90 and
// 270 swap width and height. Empty for an angle that is not a multiple of
// 90, an empty source, failure or cancellation.
CDIBPtr RotateDIB(const CDIBPtr& source, int angle, ImagingProgressCallback progress, void* context, double option1,
                  double option2);
// A mirrored copy of the same format; 1, 4, 8, 16, 24, 32 and 64 bits.
CDIBPtr FlipDIB(const CDIBPtr& source, bool horizontal, bool vertical, ImagingProgressCallback progress, void* context,
                double option1, double option2);
