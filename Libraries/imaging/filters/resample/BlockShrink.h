#pragma once
// Fast shrinking for pictures that are only looked at (thumbnails,
// previews): each result pixel is the integer mean of an 8 x 8, 4 x 4 or
// 2 x 2 block of source pixels from the start of the pixels that fall on
// it, or a single sample when fewer do. Rows are in memory order.
#include "imaging/buffer/DIBPtr.h"
#include "platform/WinTypes.h"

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
