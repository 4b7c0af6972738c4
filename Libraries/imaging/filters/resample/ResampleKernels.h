#pragma once
// The classic separable resampling kernels and the fixed-point tap lists
// built from them: for each output row or column, the source indices it
// reads and their 16.16 weights, normalised so the weights of a list sum to
// about 65536.
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>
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

// The fraction bits of the compact weights: 1.0 is 1 << 14, so a weight and
// an 8-bit sample multiply and pair-add inside 32 bits.
constexpr int kResampleWeightBits = 14;

// The same kernel weights laid out for the byte resize: every output reads
// `taps` neighbouring samples of a padded line, starting at `start[i]`.
// Padded index p stands for source index `source[p]` (the mirrored and held
// index of BuildResampleTaps), so a line copied into padded order needs no
// index per tap; the whole source lies in order from padded index `inside`.
// `taps` is even; taps beyond `used[i]` (even too) weigh 0. The weights of
// one output sum to exactly 1 << kResampleWeightBits, so a flat area stays
// flat.
struct ResampleWeightTable {
    int taps = 0;
    LONG inside = 0;
    std::vector<LONG> start;
    std::vector<int> used;
    std::vector<int16_t> weights;  // taps per output, output after output
    std::vector<LONG> source;      // the padded line
};

ResampleWeightTable BuildResampleWeights(ResampleKernel kernel, double support, LONG inSize, LONG outSize);
