#pragma once
// Nearest-neighbour scaling of one row, one function per bit depth. Output
// pixel i copies source pixel max(0, ceil(i x source width / destination
// width) - 1): an accumulator steps by the source width per output pixel
// and the source advances while it exceeds the destination width. Widths
// must be positive; the rows must hold their widths' pixels.
#include "platform/WinTypes.h"

void ScaleRowNearest1(const BYTE* source, LONG sourceWidth, BYTE* destination, LONG destinationWidth);
void ScaleRowNearest4(const BYTE* source, LONG sourceWidth, BYTE* destination, LONG destinationWidth);
void ScaleRowNearest8(const BYTE* source, LONG sourceWidth, BYTE* destination, LONG destinationWidth);
void ScaleRowNearest16(const BYTE* source, LONG sourceWidth, BYTE* destination, LONG destinationWidth);
void ScaleRowNearest24(const BYTE* source, LONG sourceWidth, BYTE* destination, LONG destinationWidth);
void ScaleRowNearest32(const BYTE* source, LONG sourceWidth, BYTE* destination, LONG destinationWidth);
void ScaleRowNearest64(const BYTE* source, LONG sourceWidth, BYTE* destination, LONG destinationWidth);
