#pragma once
// The tone curve that turns one picture into another: for each of the 256
// luminance levels int(0.59 G + 0.30 R + 0.11 B) of the first picture, the
// mean luminance (integer division) of the second picture's pixels at the
// same places; a level without pixels repeats the one below (0 for level
// 0). Both pictures are RGB24 and the second must be at least as large as
// the first (it is read at the first one's places). Progress after each row
// (row, rows); zero cancels.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"

#include <array>

bool ComputeToneCurve(const CDIBPtr& first, const CDIBPtr& second, ImagingProgressCallback progress, void* context,
                      std::array<int, 256>& levels);
// Computes the curve and writes its 256 values as text, one a line, to
// "Curve.txt" in the current directory (a tool for comparing a conversion
// with another program's). False on any failure.
bool CompareToneCurve(const CDIBPtr& second, const CDIBPtr& first, ImagingProgressCallback progress, void* context);
