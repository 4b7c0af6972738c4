#pragma once
// Reducing images for screens of 8 or 16 bits per pixel.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "platform/BitmapRecords.h"

// Display dither modes, an int setting of the image sources.
enum DisplayDitherMode { DisplayNoDither = 0, DisplayOrdered = 1, DisplayErrorDiffusion = 2, DisplayOptimised = 3 };

// The screen's bits per pixel comes from the window layer, which installs
// its reader at start-up; without one the screen counts as 32 bits.
using ScreenBitsPerPixelReader = int (*)();
void SetScreenBitsPerPixelReader(ScreenBitsPerPixelReader reader);

// On an 8-bit screen: deeper sources to 236 colours (fixed palette: the
// uniform cube by diffusion; otherwise an optimised palette), palette
// sources to the 240-colour cube when the palette is fixed. On a 16-bit
// screen: deeper sources to ordered RGB555. Otherwise, and when no rule
// applies, the source itself. Empty when a reduction fails. The progress
// callback is not used.
CDIBPtr ConvertDIBForDisplay(const CDIBPtr& source, bool fixedPalette, ImagingProgressCallback progress = nullptr,
                             void* context = nullptr);
// A new 8-bit (2 ... 256 colours, colours-used = the count) or 16-bit
// (count 0) image by `mode`; a colour table (mode 2, 8 bits only) is mapped
// to. Sources of 32 and 64 bits and 16-bit grey are reduced to RGB24 first.
// Empty for a mode outside 0 ... 3.
CDIBPtr ReduceColorsForDisplay(const CDIBPtr& source, int mode, int bitsPerPixel, int colorCount,
                               const RGBQUAD* colorTable = nullptr);
// The 240 colours of the 5 x 8 x 6 halftone cube, through a gamma table when
// gamma is not 1; the window layer makes its palette from them.
void GetHalftoneColors(double gamma, RGBQUAD colors[240]);
