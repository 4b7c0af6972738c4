#pragma once
// The lookup tables of the high-quality cubic resize and its edge-directed
// refinement, built once per process on first use and only read after.
#include "platform/WinTypes.h"

#include <array>

// sin(pi x) sin(pi x / 3) / (pi x . pi x / 3) for |x| below 3, 1 near 0,
// in single precision.
float Lanczos3Kernel(float x);

struct ResampleTables {
    // Entry i at distance i / 256: 738 entries cover the support of 3.
    std::array<float, 738> lanczosFloat;
    std::array<INT, 738> lanczosFixed;  // x 1024, rounded
    // The Keys cubic of a = -0.5 at i / 256 (support 2).
    std::array<float, 512> catmullRomFloat;
    std::array<INT, 512> catmullRomFixed;
    // trunc(106 log10(i + 1)): 0 for 0, 255 for 255.
    std::array<INT, 256> logarithm;
};

const ResampleTables& GetResampleTables();
