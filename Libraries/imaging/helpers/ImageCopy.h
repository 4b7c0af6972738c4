#pragma once
// Copying and comparing whole images, bands of rows and rectangles. Every
// copy stays inside both images: rows are copied at the shorter of the two
// row lengths.
#include "imaging/buffer/DIBPtr.h"
#include "platform/GeometryRecords.h"

// Every row of the source into the target, rows in parallel. False unless
// both exist with the same pixel format and size.
bool CopyPixels(const CDIBPtr& source, const CDIBPtr& target);
// Source rows sourceFirst ... into target rows first ... end - 1, in memory
// row order. False when a row is missing on either side; true and nothing
// copied when first >= end.
bool CopyRowBand(const CDIBPtr& source, const CDIBPtr& target, LONG first, LONG end, LONG sourceFirst);
// The rectangle's columns left ... right - 1 and memory rows bottom ... top
// - 1 of the large image: PasteRGB24 writes the piece there, CutRGB24 reads
// it into the piece. Positions outside either image are skipped. False
// unless both are RGB24 with pixels.
bool PasteRGB24(const CDIBPtr& piece, const CDIBPtr& image, const RECT& rect);
bool CutRGB24(const CDIBPtr& image, const CDIBPtr& piece, const RECT& rect);
// Same size, bit count and pixel bytes (row padding ignored).
bool ImagesEqual(const CDIBPtr& a, const CDIBPtr& b);
