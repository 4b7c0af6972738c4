#pragma once
// Sizes of decoded renditions.
#include "platform/GeometryRecords.h"
#include "platform/WinTypes.h"

// The size scaled down, aspect kept, to fit a box of maxWidth x maxHeight
// (0 on an axis: no limit on it). Never enlarges; a zero width or height
// comes back unchanged; each result is at least 1.
SIZE FitSizeInto(LONG maxWidth, LONG maxHeight, LONG width, LONG height);
