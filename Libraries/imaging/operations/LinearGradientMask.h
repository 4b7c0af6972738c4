#pragma once
// The mask of the linear gradient tool.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "platform/GeometryRecords.h"

// A new Grey8 mask of `size`. Points are in pixel columns and memory rows
// (bottom-up). Between the lines through `start` and `end` perpendicular to
// start -> end the mask falls from 255 at the end line as 255 exp(-5 (l /
// D)^2) (l the distance from the end line, D from start to end), dithered
// up by its fraction with a Mersenne Twister seeded with 12; beyond the end
// line it is 255, beyond the start line 0. Empty for an empty size, start
// equal to end (no direction), failure or cancellation; the first worker
// reports every 10 rows.
CDIBPtr MakeLinearGradientMask(SIZE size, POINT start, POINT end, ImagingProgressCallback progress, void* context);
