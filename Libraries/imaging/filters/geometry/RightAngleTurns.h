#pragma once
// Turns by multiples of 90 degrees, clockwise on screen, of images, sizes
// and marked points, all kept in step. Angles are reduced with
// (angle + 360) mod 360, so -90 is 270 and 450 is 90; what does not reduce
// to 0, 90, 180 or 270 (45, or anything below -360) is refused.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "platform/GeometryRecords.h"

// The angle as 0, 90, 180 or 270, or -1 when it is no right angle.
int ReduceRightAngle(int angle);

// Width and height exchanged for 90 and 270, unchanged otherwise.
SIZE RotatedSize(LONG width, LONG height, int angle);

// Turns `count` points (top-down pixel coordinates of a width x height
// image) in place: 90 takes (x, y) to (height - 1 - y, x).
void RotatePoints(LONG width, LONG height, int angle, POINT* points, size_t count);

// Moves the pixels of `source` into `destination`, already made with the
// turned size and the same bit count (1, 4, 8, 16, 24, 32 or 64). Progress
// is reported as a percentage of the range progressStart ... progressEnd;
// a zero answer cancels. False for a refused angle, mismatched buffers or
// cancellation, leaving the destination partly written.
bool RotateImageByRightAngleInto(const CDIBPtr& source, const CDIBPtr& destination, int angle,
                                 ImagingProgressCallback progress, void* context, double progressStart,
                                 double progressEnd);
