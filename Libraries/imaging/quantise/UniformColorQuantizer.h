#pragma once
// The one-pass quantiser onto a fixed colour cube (blue outermost): no
// dither (mode 0), 8 x 8 ordered dither (1), Floyd-Steinberg diffusion (2),
// or ordered dither to RGB555 words (3). Mode 0 with more than 256 colours
// gives plain RGB555 words. Input rows are blue, green, red bytes (24 bits),
// RGB555 words (16) or colour-table indices (1, 4 or 8, looked up in the
// table given at construction).
#include "platform/BitmapRecords.h"

#include <vector>

class CUniformColorQuantizer {
public:
    enum Mode { NoDither = 0, Ordered = 1, FloydSteinberg = 2, OrderedRGB555 = 3 };

    // The colour cube is built only for 2 <= colors <= 256; 240 gives the
    // 5 x 8 x 6 cube, other counts the largest k x k x k raised once per
    // component (green, red, blue) while it fits. Fewer than 8 colours make
    // no cube: modes 1 and 2 then must not be used.
    CUniformColorQuantizer(int colors, int mode, LONG width, int bitsPerPixel, const RGBQUAD* colorTable = nullptr,
                           int colorTableCount = 0);
    CUniformColorQuantizer(const CUniformColorQuantizer&) = delete;
    CUniformColorQuantizer& operator=(const CUniformColorQuantizer&) = delete;

    // Columns first ... last (-1 = width - 1) of `row` for image row `y`,
    // which picks the dither-matrix row and, in mode 2, the direction (odd
    // rows right to left). Output: index bytes, or RGB555 words at 2 bytes
    // per pixel.
    void MapRow(const BYTE* row, BYTE* output, LONG y, LONG first = 0, LONG last = -1);
    // Writes the cube's colours as (blue, green, red, 0); returns their number.
    int GetColorMap(RGBQUAD* table) const;
    int GetColorCount() const { return total_; }
    int GetLevels(int component) const { return levels_[component]; }

private:
    void ChooseLevels(int colors);
    void BuildTables();
    void ReadPixel(const BYTE* row, LONG x, int bgr[3]) const;
    bool WritesWords() const { return mode_ == OrderedRGB555 || (mode_ == NoDither && colors_ > 256); }

    int colors_;
    int mode_;
    LONG width_;
    int bits_;
    RGBQUAD sourceTable_[256] = {};
    int levels_[3] = {0, 0, 0};
    int block_[3] = {0, 0, 0};
    int total_ = 0;
    // Per component: the index part of each sample, padded with 255 copies
    // of the end values on both sides, and the sample value of each level.
    std::vector<int> indexTable_[3];
    std::vector<BYTE> levelValue_[3];
    // Mode 1: [matrix cell][component][sample] index parts.
    std::vector<int> ordered_;
    std::vector<short> errors_;
};
