#pragma once
// The one entry point that converts an image buffer to any pixel format.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "platform/BitmapRecords.h"

// The source in `targetFormat`: the source handle itself when nothing needs
// doing (same format above 8 bits, or no palette given), a new buffer when
// converted, empty on failure or cancellation. `palette` (entries blue,
// green, red, 0) is a table to map palette targets to; `colorCount` (0 =
// the target's default) the colours of a quantised palette. Deep and
// direct-colour pairs use the direct converters; the rest go through RGB24
// and the raw conversions. RGBA32 to Grey8 gives the weighted grey, as every
// other colour source does; masks kept in 32-bit images use
// ConvertRGBA32ToGrey8 (the blue byte) instead. The source is never changed.
CDIBPtr ConvertDIBFormat(const CDIBPtr& source, int targetFormat, ImagingProgressCallback progress = nullptr,
                         void* context = nullptr, const RGBQUAD* palette = nullptr, int colorCount = 0);
