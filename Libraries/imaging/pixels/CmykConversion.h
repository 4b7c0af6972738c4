#pragma once
// CMYK scanner data to blue, green, red rows. No ink gives 255 and full
// ink gives 1, not 0: the clamp table maps v to max(0, v - 1) and the
// channel is 255 minus that, which is how stored scans have always come
// out.
#include "platform/WinTypes.h"

// 512 bytes: entries 0 to 255 are 0, entry 256 + k is k. The caller owns
// the table until FreeCmykClampTable. Null when memory runs out.
BYTE* MakeCmykClampTable();
void FreeCmykClampTable(BYTE* table);

// `count` pixels: packed (4 bytes C, M, Y, K per pixel) or planar (four
// planes of `count` bytes, C, M, Y, K). With `inverted` each ink is first
// replaced by 255 minus itself. Per ink X (C for red, M for green, Y for
// blue): v = K + (255 - K) x X / 255 and the channel is 255 - table[v + 255].
void CmykToBgr24(const BYTE* clampTable, const BYTE* source, BYTE* destination, SIZE_T count, bool inverted,
                 bool planar);
