#pragma once
// Fast shrinking for pictures that are only looked at (thumbnails,
// previews): each result pixel is the integer mean of an 8 x 8, 4 x 4 or
// 2 x 2 block of source pixels from the start of the pixels that fall on
// it, or a single sample when fewer do. Rows are in memory order.
#include "imaging/buffer/DIBPtr.h"
#include "platform/BitmapRecords.h"
#include "platform/WinTypes.h"

#include <functional>
#include <vector>

// Spreads `items` over `buckets`: entry k is how many items fall into
// bucket k (the first `buckets` entries sum to `items`); a final entry 1.
std::vector<INT> BuildSpanTable(INT items, INT buckets);

// The bilinear sample at quarter-pixel steps of a 24-bit picture at (x, y):
// `row` is memory row trunc(y), its right and lower neighbours are used
// unless they lie outside the width x height picture.
void SampleQuarterPel24(const BYTE* row, SIZE_T stride, BYTE* out, LONG width, LONG height, double x, double y,
                        int quarterY);

// Shrink `source` into the prepared `result` (every pixel written). False
// for a missing buffer or a result of the wrong bit count.
// 1-, 4- and 8-bit (colour table), 15/16-bit 5-5-5 and 24-bit sources into
// a 24-bit result.
bool DownscaleTo24(const CDIBPtr& source, const CDIBPtr& result);
// 64-bit sources (16-bit red, green, blue, alpha words) into 24 bits, from
// the high byte of each colour word.
bool Downscale64To24(const CDIBPtr& source, const CDIBPtr& result);
// 8-bit grey into 8-bit grey, through the grey level of each index.
bool DownscaleGrey8(const CDIBPtr& source, const CDIBPtr& result);

// Bare bitmap rows in memory order, `stride` bytes apart; `table` holds
// `colours` entries for bit counts up to 8.
struct BitmapRows {
    const BYTE* pixels = nullptr;
    SIZE_T stride = 0;
    LONG width = 0;
    LONG height = 0;
    int bits = 0;
    const RGBQUAD* table = nullptr;
    int colours = 0;
};
// The rule of DownscaleTo24 for the region of `regionWidth` x
// `regionHeight` pixels from column x0 and memory row r0 into `width` x
// `height` blue, green, red pixels; `outRow(i)` is result row i. Blocks
// and samples read the whole bitmap, never past its last row or column.
// False for a region that starts outside the bitmap, a size that is not
// positive, a bit count DownscaleTo24 does not read or a missing table.
bool ShrinkRegionTo24(const BitmapRows& source, LONG x0, LONG r0, LONG regionWidth, LONG regionHeight, LONG width,
                      LONG height, const std::function<BYTE*(LONG)>& outRow);
