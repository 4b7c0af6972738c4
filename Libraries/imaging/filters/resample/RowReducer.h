#pragma once
// Makes a smaller copy of an image while its rows arrive one by one, so a
// decoder can produce a reduced image without holding the full one. Boxes
// of source pixels are averaged in fixed point with 1/4096 steps: whole
// rows are accumulated vertically, pixels within each finished row
// horizontally. Output row j is centred on source position
// j x source height / target height; the first row averages half a box.
// Palette (1, 4, 8 bits), 5-5-5 (16 bits) and 24-bit rows become 24-bit
// blue, green, red rows, or 8-bit grey rows (the palette's green) when the
// caller says a palette image is grey. Finished rows may pass through a
// CSharpenRing, which delays them by one row.
#include "imaging/filters/resample/SharpenRing.h"
#include "platform/BitmapRecords.h"
#include "platform/GeometryRecords.h"

#include <vector>

class CRowReducer {
public:
    // 0 when set up; -1 (and nothing to push) for a size that is not
    // positive, a target larger than the source, or a bit count other than
    // 1, 4, 8, 16 and 24. `palette` holds 2^bitCount entries for bit counts
    // up to 8 (shorter palettes read black). May be called again to reuse
    // the object.
    int Init(SIZE sourceSize, SIZE targetSize, int bitCount, bool grey, const RGBQUAD* palette, bool sharpen);
    // Feeds the next source row; 1 when a finished row was written to
    // `target`. Once every target row is made, further rows are ignored
    // except for the sharpening ring's final flush.
    int PushRow(const BYTE* source, BYTE* target);
    // One source row converted and reduced horizontally only.
    void ConvertRow(const BYTE* source, BYTE* target);

    int GetTargetBitCount() const { return grey_ ? 8 : 24; }

private:
    void Allocate();
    // The row's channel values, one byte per channel, into converted_.
    void ChannelValues(const BYTE* source);
    void EmitRow();
    void AccumulateRow();
    void ReduceRow(const BYTE* row, BYTE* target) const;
    void ReduceRow24(const BYTE* row, BYTE* target) const;
    void ReduceRow8(const BYTE* row, BYTE* target) const;

    bool ready_ = false;
    LONG sourceWidth_ = 0, sourceHeight_ = 0, targetWidth_ = 0, targetHeight_ = 0;
    int bitCount_ = 0;
    bool grey_ = false;
    bool sharpen_ = false;
    RGBQUAD palette_[256] = {};
    int channels_ = 3;
    int horizontalStep_ = 0, verticalStep_ = 0;
    int need_ = 0, have_ = 0;
    LONG rowsWritten_ = 0;
    SIZE_T targetStride_ = 0;
    std::vector<int> accumulators_;
    std::vector<BYTE> converted_;
    std::vector<BYTE> reduced_;
    std::vector<BYTE> ringInput_;
    CSharpenRing ring_;
};
