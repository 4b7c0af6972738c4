#pragma once
// The pixel-format conversions the window side needs from the imaging
// library: a 32-bit image with alpha composited over a colour, deep colour
// and 16-bit grey reduced to 24-bit colour, and alpha dropped. They belong
// to the library's conversion and alpha code, which is not in place yet;
// until it is, each answers an empty handle, so that drawing such a buffer
// reports failure and a paste that needs one gives no image, rather than
// wrong colours. When that code lands, these forward to it.
#include "framework/win/WinDefs.h"
#include "imaging/buffer/DIBPtr.h"

// A new RGB24 buffer: the RGBA32 source composited over `background`.
CDIBPtr FlattenOnColorForDrawing(const CDIBPtr& source, COLORREF background);
// A new RGB24 buffer from RGB64 (the high byte of each channel).
CDIBPtr ConvertRGB64ToRGB24ForDrawing(const CDIBPtr& source);
// A new RGB24 buffer from Grey16 (the high byte of each sample).
CDIBPtr ConvertGrey16ToRGB24ForDrawing(const CDIBPtr& source);
// A new RGB24 buffer with the colour bytes of an RGBA32 source.
CDIBPtr ConvertRGBA32ToRGB24ForPaste(const CDIBPtr& source);
