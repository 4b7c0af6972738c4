#pragma once
// How the luminance of one image maps onto that of another, a diagnostic
// of the compare window: for every luminance 0 to 254 of the first image
// the mean luminance of the second image's pixels at the same places.
#include "imaging/buffer/ImagingProgress.h"
#include "platform/BitmapRecords.h"

#include <array>
#include <functional>

constexpr int kLuminanceCurveSize = 255;

// The walk every luminance curve shares, over `width` x `height` pixels of
// two 24-bit pictures whose memory row y `firstRow(y)` and `secondRow(y)`
// give: curve[0 ... levels - 1] as below, first-image levels from `levels`
// up left out. False on a cancel.
bool AverageLuminanceByLevel(LONG width, LONG height, const std::function<const BYTE*(LONG)>& firstRow,
                             const std::function<const BYTE*(LONG)>& secondRow, int levels,
                             ImagingProgressCallback progress, void* context, int* curve);

// 24-bit rows of the Windows row length, the second read like the first.
// Luminance is trunc(0.59 G + 0.3 R + 0.11 B); pixels of the first image
// at luminance 255 have no bucket and are left out. Empty buckets take the
// value below (0 for bucket 0). False for a missing pointer, a first image
// that is not 24-bit, a second of another size, or a cancel (progress is
// (context, row, height)).
bool ComputeLuminanceCurve(const BITMAPINFOHEADER* firstHeader, const BYTE* firstRows,
                           const BITMAPINFOHEADER* secondHeader, const BYTE* secondRows,
                           ImagingProgressCallback progress, void* context,
                           std::array<int, kLuminanceCurveSize>* curve);
// The curve written to "Curve.txt" in the current folder, one decimal
// number per line; a file that cannot be written is skipped. 1 when the
// curve was computed, else 0.
int WriteLuminanceCurve(const BITMAPINFOHEADER* firstHeader, const BYTE* firstRows,
                        const BITMAPINFOHEADER* secondHeader, const BYTE* secondRows,
                        ImagingProgressCallback progress, void* context);
