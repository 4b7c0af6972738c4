#pragma once
// Pictures of the difference between two images of equal size, for the
// compare window.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "platform/BitmapRecords.h"

// 8-bit images (raw bytes, no palette): min(factor x |first - second|,
// 255). The second image and the result must match the first's size and
// bit count. Progress (context, row, height) after each row; false on
// cancel or a mismatch.
bool DifferenceImage8(const CDIBPtr& result, const CDIBPtr& first, const CDIBPtr& second, int factor,
                      ImagingProgressCallback progress, void* context);

// 24-bit rows of the Windows row length. Mode 3: each channel
// min(factor x |first - second|, 255). Modes 0, 1, 2 compare the hue,
// saturation or lightness of the two pixels: the result is black but for
// its red channel where the first image's component is the greater and
// its green channel otherwise, at the level of the component difference
// (0 to 1) truncated and negated into a byte, so only a grey pixel (hue -1)
// against a coloured one shows, at 255; the factor is not used. Other
// modes leave the result. 1 when done (a height of 0 or less at once); 0
// for a missing pointer, a first image that is not 24-bit, a second image
// or result of another size or bit count, or a cancel.
int DifferenceImage24(const BITMAPINFOHEADER* resultHeader, BYTE* resultRows, const BITMAPINFOHEADER* firstHeader,
                      const BYTE* firstRows, const BITMAPINFOHEADER* secondHeader, const BYTE* secondRows, int factor,
                      int mode, ImagingProgressCallback progress, void* context);
