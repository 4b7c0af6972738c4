#pragma once
// Whole-pixel moves between buffers of one bit count (1, 4, 8, 16, 24, 32
// or 64): what the turns and flips are made of. Pixels of 1 and 4 bits are
// packed most significant first.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"

#include <functional>

bool IsMovableBitCount(int bits);

// For every destination pixel (x, y) in picture coordinates, `from` gives
// the source pixel in picture coordinates. Rows in parallel; the first
// worker reports after every row. False when the callback cancels.
bool MovePixels(const CDIBPtr& source, const CDIBPtr& destination,
                const std::function<void(LONG x, LONG y, LONG* sx, LONG* sy)>& from, ImagingProgressCallback progress,
                void* context);
