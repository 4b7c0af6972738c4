#pragma once
// Figures drawn into an 8-bit mask as the selection tools need them: every
// pixel a figure covers is set to one value, without blending or
// anti-aliasing, so a mask stays a plain in/out map wherever a figure lands.
// Coordinates are picture coordinates (x right, y down; picture row y is
// memory row height - 1 - y). Whatever falls outside the mask is clipped;
// the bytes beyond the width of each row are never written. Other images
// than 8-bit ones are left alone. Rows are filled in parallel.
#include "imaging/buffer/DIBPtr.h"
#include "platform/GeometryRecords.h"

#include <cstddef>

// Columns left ... right - 1 and rows top ... bottom - 1; an empty or
// inverted box covers nothing.
void FillMaskRectangle(const CDIBPtr& mask, const RECT& box, BYTE value);

// The ellipse inscribed in the box, never outside it, touching all four
// sides; mirror-symmetric as the box is. An empty or inverted box covers
// nothing.
void FillMaskEllipse(const CDIBPtr& mask, const RECT& box, BYTE value);

// The closed polygon through the points (each point a pixel's centre),
// filled by the even-odd rule together with its one-pixel outline
// (every edge, the closing one included). Fewer than two points draw
// nothing; points far outside the mask cost no more than their visible part.
void FillMaskPolygon(const CDIBPtr& mask, const POINT* points, std::size_t count, BYTE value);
