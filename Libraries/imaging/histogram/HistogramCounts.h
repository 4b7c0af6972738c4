#pragma once
// Counting the levels of an image: red, green and blue and the luminance
// Y = (306 R + 601 G + 117 B) >> 10, for 64-bit images
// (299 R + 587 G + 114 B) / 1000. Arrays hold 256 bins, 65536 for 64-bit
// images; any array may be null. Progress is reported after every row as
// (context, row, height); a zero answer cancels.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "platform/BitmapRecords.h"

// Images of 1, 4, 8 (through their colour table), 24, 32 and 64 bits with
// compression code 0, 1001 or 1002. The arrays are zeroed first. False for
// other images, an image without rows, or when cancelled.
bool ComputeColorHistogram(const CDIBPtr& image, DWORD* red, DWORD* green, DWORD* blue, DWORD* luminance,
                            ImagingProgressCallback progress = nullptr, void* context = nullptr);
// The values of a Grey8 image into 256 bins; an RGB24 image gives its
// luminance instead. False for other formats or when cancelled.
bool ComputeGreyHistogram(const CDIBPtr& image, DWORD* counts, ImagingProgressCallback progress = nullptr,
                           void* context = nullptr);
// The high byte of every sample of a 16-bit image (header and rows of the
// Windows row length) into 256 bins. False for other bit counts, a missing
// array or pixels, or when cancelled.
bool ComputeGrey16Histogram(const BITMAPINFOHEADER* header, const BYTE* pixels, DWORD* counts,
                            ImagingProgressCallback progress = nullptr, void* context = nullptr);
