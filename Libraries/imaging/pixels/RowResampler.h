#pragma once
// Shrinks a picture that arrives one row at a time: each output pixel is
// the mean of the source pixels that fall on it, so rows can be shown as
// soon as their share of the source has arrived. Whole-byte pixels only
// (8-bit grey, 24 and 32 bits); the rows come in one order, either way
// round, and the output rows come in the same order.
#include "platform/WinTypes.h"

#include <cstdint>
#include <vector>

class RowResampler {
public:
    // False for sizes that are not positive, an output larger than the
    // source on either axis, or other pixel sizes.
    bool Init(LONG sourceWidth, LONG sourceHeight, LONG width, LONG height, int bytesPerPixel);

    // Takes the next source row; true when it completed an output row,
    // which TakeRow then writes (width x bytes per pixel bytes). A row
    // given while a finished one waits, or after the last, is refused.
    bool AddRow(const BYTE* row);
    void TakeRow(BYTE* out);
    LONG RowsOut() const { return rowsOut_; }

private:
    LONG sourceWidth_ = 0;
    LONG sourceHeight_ = 0;
    LONG width_ = 0;
    LONG height_ = 0;
    int bytes_ = 0;
    std::vector<LONG> columnStart_;    // first source column of each output column, then sourceWidth
    std::vector<std::uint32_t> sums_;  // per output pixel and channel
    LONG rowsIn_ = 0;
    LONG rowsInThisRow_ = 0;
    LONG rowsOut_ = 0;
    bool ready_ = false;
};
