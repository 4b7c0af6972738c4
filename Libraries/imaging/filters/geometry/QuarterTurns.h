#pragma once
// Turning a buffer clockwise by a multiple of 90 degrees into a destination
// already sized for the turn (width and height swapped for 90 and 270).
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"

// `angle` 0, 90, 180 or 270; the two options are the start and end of this
// step's share of the caller's progress range (RotateImageByRightAngleInto).
// False for other angles, bit counts other than 1, 4, 8, 16, 24, 32 and 64,
// a destination of the wrong size or format, and cancellation.
bool RotateByQuarterTurns(const CDIBPtr& source, const CDIBPtr& destination, int angle, ImagingProgressCallback progress,
                          void* context, double progressStart, double progressEnd);
