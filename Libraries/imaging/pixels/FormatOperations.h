#pragma once
// Whole-buffer operations around pixel formats: reduction of 16-bit
// channels to 8 bits, promotion to a format with alpha, desaturation,
// flattening of alpha onto white and the grey-palette test.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "platform/BitmapRecords.h"

// Replaces a deep buffer in `image` by its 8-bit form: RGB64 by RGB24 (alpha
// dropped), Grey16 by Grey8; the processing flags carry over. True when done
// or when there was nothing to do; false for an empty handle and for a
// failed conversion, which leaves the handle as it was.
bool ReduceToEightBitChannels(CDIBPtr& image, ImagingProgressCallback progress = nullptr, void* context = nullptr);
// The same for callers that keep transparency: RGB64 becomes RGBA32.
bool ReduceToEightBitsKeepAlpha(CDIBPtr& image, ImagingProgressCallback progress = nullptr, void* context = nullptr);
// The same for callers that want colour rows: both deep formats become RGB24.
bool ReduceToEightBitsRGB(CDIBPtr& image, ImagingProgressCallback progress = nullptr, void* context = nullptr);

// RGBA32 and RGB64 as they are; others converted to the nearer of RGB64 and
// RGBA32 (RGB64 on a tie).
CDIBPtr ConvertToAlphaFormat(const CDIBPtr& source);

// In place, rows in parallel: the colour channels of RGBA32 and RGB64 become
// (B x 117 + R x 306 + G x 601 + 512) >> 10, alpha kept. False, with
// nothing changed, for other formats.
bool DesaturateImage(const CDIBPtr& image);

// RGBA32 to a new RGB24 buffer, each channel c + ((255 - c) x (255 - a) >> 8);
// RGB64 to a new RGB64 buffer with c + ((65535 - c) x (65535 - a) >> 16)
// and opaque alpha. Empty for other formats and on cancellation.
CDIBPtr FlattenAlphaOnWhite(const CDIBPtr& source, ImagingProgressCallback progress = nullptr,
                            void* context = nullptr);

// True when every colour entry of a header of up to 8 bits is grey.
bool IsGreyPalette(const BITMAPINFOHEADER* header);
