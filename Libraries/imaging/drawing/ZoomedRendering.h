#pragma once
// The pixels of the image view's zoomed painting: a region of a bitmap
// scaled to the target size as 24-bit blue, green, red rows, ready for the
// window layer to hand to the device. Three ways: linear interpolation for
// enlarging, block averaging for shrinking, and repeating or dropping
// whole pixels at any zoom. The result's last row holds the region's first
// row in memory order, so the block is upright when its height is
// negative (top-down) for a bottom-up bitmap and positive otherwise.
#include "imaging/filters/resample/BlockShrink.h"
#include "platform/BitmapRecords.h"

#include <vector>

// The region of the bitmap to draw, in top-down picture coordinates, and
// the target size.
struct ZoomRegion {
    LONG sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    bool bottomUp = false;
    LONG width = 0, height = 0;
};

// Paints clipped pixels: a channel at or above `highlight` counts as
// bright, at or below `shadow` as dark.
struct ExposureWarning {
    bool on = false;
    int shadow = 1;
    int highlight = 254;
};

// h rows of ((w x 24 + 31) / 32) x 4 bytes and their header (40 bytes,
// 24 bits, height negative for a bottom-up source).
struct ZoomedBlock {
    BITMAPINFOHEADER header{};
    std::vector<BYTE> rows;
    SIZE_T Stride() const { return (static_cast<SIZE_T>(header.biWidth) * 24 + 31) / 32 * 4; }
};

// Enlarging: each source pixel lands unchanged on the first target pixel
// of its run and the run ramps towards the next source pixel in 23-bit
// fixed point; at the bitmap's last column and row the ramp is flat.
// False for a size that is not positive or a region starting outside the
// bitmap.
bool RenderZoomedIn(const BitmapRows& bitmap, const ZoomRegion& region, ZoomedBlock* block);
// Shrinking by the block rule of the thumbnail shrinker, with the
// exposure warning. False as above, also when the first row in memory
// order would be negative.
bool RenderZoomedOut(const BitmapRows& bitmap, const ZoomRegion& region, const ExposureWarning& warning,
                     ZoomedBlock* block);
// Any zoom by repeating or dropping whole pixels (runs by error
// accumulation), with the exposure warning.
bool RenderNearest(const BitmapRows& bitmap, const ZoomRegion& region, const ExposureWarning& warning,
                   ZoomedBlock* block);

// One blue, green, red pixel: bright channels pull it towards red by a
// third each, else dark channels towards green.
void ApplyExposureWarning(BYTE* bgr, int shadow, int highlight);
// Every channel value v of the block becomes table[v] (256 entries).
void ApplyToneTable(ZoomedBlock* block, const BYTE* table);
