#pragma once
// The pixel-format conversions drawing needs before GDI can take a buffer:
// a 32-bit image with alpha composited over a colour, and deep colour and
// 16-bit grey reduced to 24-bit colour. They belong to the imaging library's
// conversion and alpha code, which is not in place yet; until it is, each
// answers an empty handle, and drawing such a buffer reports failure rather
// than showing wrong colours. When it lands, these three forward to it.
#include "framework/win/WinDefs.h"
#include "imaging/buffer/DIBPtr.h"

// A new RGB24 buffer: the RGBA32 source composited over `background`.
CDIBPtr FlattenOnColorForDrawing(const CDIBPtr& source, COLORREF background);
// A new RGB24 buffer from RGB64 (the high byte of each channel).
CDIBPtr ConvertRGB64ToRGB24ForDrawing(const CDIBPtr& source);
// A new RGB24 buffer from Grey16 (the high byte of each sample).
CDIBPtr ConvertGrey16ToRGB24ForDrawing(const CDIBPtr& source);
