#pragma once
// The classic separable resampling kernels and the fixed-point tap lists
// built from them: for each output row or column, the source indices it
// reads and their 16.16 weights, normalised so the weights of a list sum to
// about 65536.
#include "platform/WinTypes.h"

#include <cstddef>
#include <vector>

enum ResampleKernel {
    ResampleKernelBox = 0,
    ResampleKernelTriangle = 1,
    ResampleKernelHermite = 2,
    ResampleKernelBell = 3,
    ResampleKernelBSpline = 4,
    ResampleKernelLanczos3 = 5,
    ResampleKernelMitchell = 6,
};

// The kernel a resample mode uses: modes 0 to 6 name one, every other mode
// falls back to Lanczos 3.
ResampleKernel KernelForMode(int mode);
// Half-width of the kernel's non-zero part.
double KernelSupport(ResampleKernel kernel);
double KernelWeight(ResampleKernel kernel, double x);

struct ResampleTap {
    INT index;
    INT weight;  // 16.16 fixed point
};

// The taps of every output index 0 ... outSize - 1. `first` is where each
// output's taps begin in `taps`, with a final entry for the end.
struct ResampleTapTable {
    std::vector<ResampleTap> taps;
    std::vector<std::size_t> first;
};

// Taps for scaling `inSize` samples to `outSize`. Source indices beyond an
// edge are mirrored back inside (-1 reads 1, inSize reads inSize - 1) and
// then held to the first or last sample, so a tiny source never indexes
// outside itself.
ResampleTapTable BuildResampleTaps(ResampleKernel kernel, double support, LONG inSize, LONG outSize);
