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

using RowScaler = void (*)(const BYTE* source, LONG sourceWidth, BYTE* destination, LONG destinationWidth);
// The form above for a bit count (1, 4, 8, 16, 24, 32, 64); null for any
// other.
RowScaler NearestRowScaler(int bitCount);

// The same walk with the source stepped before each copy: output pixel i
// takes ceil((i + 1) x source count / destination count) - 1, the last
// source pixel of its span (10 to 4 picks 2, 4, 7, 9; 2 to 4 picks 0, 0, 1,
// 1). What the decoders that shrink rows and the buffers' nearest-pixel
// resize use.
void ScaleRow4Bit(const BYTE* source, LONG sourceCount, BYTE* destination, LONG destinationCount);
void ScaleRow8(const BYTE* source, LONG sourceCount, BYTE* destination, LONG destinationCount);
void ScaleRow16(const BYTE* source, LONG sourceCount, BYTE* destination, LONG destinationCount);
void ScaleRow24(const BYTE* source, LONG sourceCount, BYTE* destination, LONG destinationCount);
void ScaleRow32(const BYTE* source, LONG sourceCount, BYTE* destination, LONG destinationCount);
void ScaleRow64(const BYTE* source, LONG sourceCount, BYTE* destination, LONG destinationCount);
// 5-5-5 pixels picked as above and written as blue, green, red bytes the
// way ExpandRgb555To24 widens them.
void ScaleRowRgb555To24(const BYTE* source, LONG sourceCount, BYTE* destination, LONG destinationCount);
// Shrinks only: walks the source and emits at most one output pixel per
// source pixel, picking the same pixels as ScaleRow8. A longer destination
// keeps zeros past the pixels emitted.
void ScaleRow1Bit(const BYTE* source, LONG sourceCount, BYTE* destination, LONG destinationCount);
// One of the forms above by bit count (1, 4, 8, 16, 24, 32): 1; any other
// bit count answers 0 and writes nothing.
int ScaleRowByBitCount(const BYTE* source, LONG sourceCount, BYTE* destination, LONG destinationCount, int bitCount);
