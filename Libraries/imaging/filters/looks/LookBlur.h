#pragma once
// The Gaussian blur the display looks share: every channel of a 24-bit RGB
// picture blurred separably, positions outside the picture read at the edge.
#include "imaging/buffer/DIB.h"
#include "imaging/filters/FilterParams.h"

#include <vector>

// One packed row after another (width x 3 bytes each, in memory-row order);
// empty when the progress callback cancels. A sigma below 0.3 copies.
std::vector<BYTE> BlurRgb24(const CDIB& source, double sigma, const CFilterParams& params);
