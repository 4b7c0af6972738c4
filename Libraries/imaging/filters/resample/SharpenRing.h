#pragma once
// Delays a stream of rows by one and sharpens each inner row with a 3x3
// kernel (28 at the centre, -2 at the sides, -1 at the corners, over 16),
// so that a reduced image comes out crisper without a second pass. The
// first and last row and the first and last pixel of every row pass
// unchanged; a uniform image stays as it was.
#include "platform/WinTypes.h"

#include <vector>

class CSharpenRing {
public:
    // `bitCount` 8 or 24. Clears the three rows and the count.
    void Init(LONG width, LONG height, int bitCount);
    // Takes the next row and answers 1 when an output row was written:
    // nothing for the first row, then the row before, and after the last
    // row one more push (any row) flushes the last row.
    int Push(const BYTE* row, BYTE* output);

private:
    void SharpenCurrent(BYTE* output) const;

    LONG width_ = 0;
    LONG height_ = 0;
    int bytesPerPixel_ = 1;
    SIZE_T rowBytes_ = 0;
    std::vector<BYTE> block_;
    BYTE* previous_ = nullptr;
    BYTE* current_ = nullptr;
    BYTE* next_ = nullptr;
    LONG pushed_ = 0;
};
