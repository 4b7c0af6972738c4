#pragma once
// The processor side of the high-quality cubic resize. One cubic pass
// from source to destination: a fixed 5 x 5-tap cubic of the BC-spline
// family B + 2C = 1 picked by the sharpness (0 the cubic B-spline, 1
// B = C = 1/3, 1.5 Catmull-Rom) when neither side shrinks to two thirds
// or less, otherwise a widened, normalised Catmull-Rom window. When the
// image grows both ways the edge-directed refinement runs over the result.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "platform/BitmapRecords.h"

#include <vector>

// Source and destination as contiguous rows (the BITMAP fields width,
// height, bytes per row, bits per pixel and the pointer to row 0), the
// sharpness 0 to 1.5 and the progress callback.
struct CubicJob {
    BITMAP source{};
    BITMAP destination{};
    float sharpness = 1.0f;
    ImagingProgressCallback progress = nullptr;
    void* context = nullptr;
};

// The cubic of the 5 x 5 mode at distance d for sharpness s.
double SharpnessCubic(double d, double s);

// Blue, green, red bytes (with `fourChannels` four bytes, all filtered).
// 1 without writing when a size is below 8 or the sharpness lies outside
// 0 to 1.5; 0 when the pass ran to its end or was cancelled (the rows not
// reached keep the destination's earlier contents). Progress is (context,
// row, 5 x height) in the 5 x 5 mode and (context, row, height) when
// reducing.
int CubicResample8(const CubicJob& job, bool fourChannels);
// Red, green, blue, alpha words, all four filtered.
int CubicResample16(const CubicJob& job);

// The whole resize between two contiguous buffers of 24 or 64 bits of the
// same bit count, the destination already at the target size. 0 without
// writing for other formats, tiled storage, an unchanged size, a side
// below 8 or a sharpness outside 0 to 1.5; else 1, also when the callback
// stopped a pass.
int HighQualityCubicResize(CDIBPtr source, CDIBPtr destination, float sharpness, bool colourRegion,
                           ImagingProgressCallback progress, void* context);
