#pragma once
// Masks are Grey8 or Grey16 images: 0 unselected, anything else selected
// (255 or 65535 fully). These functions combine masks, copy through them,
// measure them and derive them from colour images. Rectangles are in
// picture coordinates (y down; picture row = height - 1 - memory row).
// Rows run in parallel; statistics are gathered per worker and merged.
#include "imaging/buffer/DIBPtr.h"
#include "platform/GeometryRecords.h"

// target := the per-pixel maximum of both; two 8-bit images of one size.
bool CombineMasksMax(const CDIBPtr& target, const CDIBPtr& other);
// A new Grey8 mask, 0 where either is 0, else trunc(b / 255 x a). Masks
// that are not Grey8 are converted first (a 32-bit mask by its blue byte).
CDIBPtr IntersectMasks(const CDIBPtr& a, const CDIBPtr& b);
// Destination pixels (8 or 16 bits) replaced by the source's (8 or 16 bits,
// scaled between them) where the 8-bit mask is non-zero. Nothing happens
// unless all three are of one size.
void CopyThroughMask(const CDIBPtr& destination, const CDIBPtr& source, const CDIBPtr& mask);
// The inclusive bounds of the non-zero grey values (Grey8, Grey16) or
// alphas (RGBA32, RGB64); (width, height, 0, 0) when there are none. An
// image without alpha that is not grey: (0, 0, width, height), exclusive.
// (0, 0, 0, 0) for an empty handle.
RECT GetMaskBounds(const CDIBPtr& image);
// The inclusive bounds of the pixels >= threshold of a Grey8 image, as
// above; (0, 0, 0, 0) for other images.
RECT GetThresholdBounds(const CDIBPtr& image, int threshold);
// The mean of (channel sum) / 3 over the pixels an optional mask selects
// (64-bit image with an 8- or 16-bit mask; 24-bit image with an 8-bit
// mask); 0 when none is selected; -1 for another image or a mask of
// another size.
int GetMeanBrightness64(const CDIBPtr& image, const CDIBPtr& mask);
int GetMeanBrightness24(const CDIBPtr& image, const CDIBPtr& mask);
// The mean colour of an RGB24 image as 0x00BBGGRR (the mean of the row
// means); 0 for other images.
DWORD GetAverageColor(const CDIBPtr& image);
// A new Grey8 mask of an RGB24 image: 0 where the pixel is exactly
// `color` (0x00BBGGRR), 255 elsewhere. Empty for other images.
CDIBPtr MakeColorKeyMask(const CDIBPtr& image, DWORD color);
// Non-zero pixels of an 8-bit image; -1 for others.
long long CountMaskPixels(const CDIBPtr& mask);
// Complements every value of a grey image in place. True for any valid grey
// image (depths other than 8 and 16 bits stay as they are).
bool InvertMask(const CDIBPtr& mask);
