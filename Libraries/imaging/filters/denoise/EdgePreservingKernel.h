#pragma once
// The edge-preserving average of the pyramid noise removal: neighbours
// inside a disc contribute with integer weights that fall off with their
// difference from the centre value (and, with the Gaussian tables, with
// their distance). Tables are built once; a built kernel is read-only and
// shared by the filter's worker threads.
#include "platform/WinTypes.h"

#include <cstddef>
#include <vector>

class EdgePreservingKernel {
public:
    // `halfRange` is the largest value difference: 255 or 65535. Starts in
    // difference-table mode with every weight 0.
    explicit EdgePreservingKernel(int halfRange);

    // Difference table from the Cauchy density of d / n with half-width
    // width / 2, scaled by 2^shift.
    void BuildCauchy(int shift, double width);
    // One table per (row offset, column offset) up to `radius`: base ^ (-0.5
    // / s^2 (i^2 + j^2) / R^2 - (d / n)^2 / r^2), scaled by 2^shift; r and s
    // below 1e-6 are raised to it.
    void BuildGaussian(int shift, double base, double rangeWidth, double spatialWidth, int radius);

    // One output pixel at (x, y). `rows[k]` is row y + k for k = -radius ...
    // radius (only rows inside the plane are read); `disc` holds (2 radius +
    // 1)^2 cells row by row, non-zero where a neighbour takes part. Rows and
    // columns outside the plane take no part; without any weight the
    // centre value comes back. Sums are 64-bit for both depths: narrow
    // Cauchy tables over a wide disc pass 2^32 with 8-bit values.
    BYTE Filter8(const BYTE* const* rows, int x, int y, int width, int height, int radius, const int* disc) const;
    WORD Filter16(const WORD* const* rows, int x, int y, int width, int height, int radius, const int* disc) const;

    int HalfRange() const { return halfRange_; }
    // The weight for difference d (-n ... n) of the difference table.
    UINT DifferenceWeight(int d) const { return differences_[static_cast<size_t>(d + halfRange_)]; }

private:
    template <typename T, typename Sum>
    T Filter(const T* const* rows, int x, int y, int width, int height, int radius, const int* disc) const;
    const UINT* TableFor(int rowOffset, int columnOffset) const;

    int mode_ = 0;  // 0: one difference table; 1: one table per offset
    int halfRange_;
    int radius_ = 0;
    std::vector<UINT> differences_;  // 2n + 1 weights
    std::vector<UINT> perOffset_;    // (R + 1)^2 tables of 2n + 1 weights
};
