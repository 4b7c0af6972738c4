#pragma once
// The second pass of the high-quality cubic resize when the image grows:
// each destination channel whose source neighbourhood has contrast moves
// gradually from the cubic value towards a Lanczos-3 value as the local
// gradient grows, strong edges are re-sampled along and across their
// direction (smoothing steps along the edge, steepening it across), and
// values above the local maximum are pulled back. Flat areas keep the
// cubic value. With the colour-region flag, warm skin-like hues get a
// higher contrast threshold, so they are touched less.
#include "imaging/filters/resample/CubicResample.h"

struct RefineJob {
    CubicJob cubic;
    LONG lastRow = 0;   // rows lastRow, lastRow - 1, ... are refined
    LONG rowCount = 0;
    bool colourRegion = false;
};

// The length of (a, b) by the Moler-Morrison iteration, stopped once the
// ratio squared falls below 0.01; lengths below 0.01 are not refined.
float PythagoreanSum(float a, float b);
// The colour-region divisor D of the contrast threshold (24 / D, or
// 6144 / D for words) for a pixel's red, green and blue bytes: 1 or 1.5
// inside the warm band, 3 elsewhere.
float ColourRegionDivisor(int red, int green, int blue);

// Blue, green, red bytes refined in place. 1 without writing when a size is
// 7 or less; otherwise 0, at the end and on a cancel. Progress after each
// row: (context, 5 x height - 4 x row, 5 x height).
int RefineEnlargement8(const RefineJob& job);
// Red, green, blue words (alpha untouched), in the 16-bit scale.
int RefineEnlargement16(const RefineJob& job);
