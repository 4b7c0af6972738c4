#pragma once
// Image buffers in their GDI forms: a DIB section (for GDI drawing and the
// print path), a packed bitmap made from a section, and a logical palette of
// a buffer's colour table. Everything returned belongs to the caller.
#include "framework/win/WinDefs.h"
#include "imaging/buffer/DIBPtr.h"

// A new DIB section holding a copy of the pixels, or null. 16-byte padded
// 32-bit rows become plain ones; 16-bit grey and deep colour, which GDI
// cannot take, give null.
HBITMAP CreateHBITMAP(const CDIBPtr& dib);

// A registered buffer holding a copy of the section's pixels (rows bottom
// up, as in every buffer), or empty with the factory's failure flag set.
// The buffer takes the bitmap over: it is deleted after the copy.
CDIBPtr CreateDIBFromHBITMAP(HBITMAP bitmap);

// A new fixed global block holding the section as a packed bitmap with a
// 40-byte header (compression 0) and its colour table; null on failure. A
// top-down section stays top-down.
HGLOBAL HBitmapToPackedDIB(HBITMAP bitmap);

// The 240-colour palette of the 5 x 8 x 6 halftone cube that the display
// reduction maps to, through the gamma unless it is exactly 1.0; thumbnail
// and list views realise it on 8-bit screens.
HPALETTE CreateHalftonePalette(double gamma);

// A palette of the colour table, each entry mapped through the gamma
// unless it is exactly 1.0; null above 8 bits per pixel.
HPALETTE CreateDIBPalette(const CDIBPtr& dib, double gamma);
