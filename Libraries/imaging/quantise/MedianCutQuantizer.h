#pragma once
// The two-pass adaptive quantiser: a histogram of 32 x 64 x 32 cells
// (blue >> 3, green >> 2, red >> 3), a median-cut choice of up to 256
// colours, then row mapping through a lazily filled inverse colour map,
// with or without Floyd-Steinberg diffusion. It can also map to a palette
// the caller gives. Rows are blue, green, red bytes.
//
// One object serves one conversion: AddRow over every row and
// SelectColors, or SetPalette; then MapRow over every row in order, once
// each, since the diffusion state carries from row to row.
#include "platform/BitmapRecords.h"

#include <vector>

class CMedianCutQuantizer {
public:
    // `colors` is clamped to 1 ... 256.
    CMedianCutQuantizer(int colors, bool dither, LONG width);
    CMedianCutQuantizer(const CMedianCutQuantizer&) = delete;
    CMedianCutQuantizer& operator=(const CMedianCutQuantizer&) = delete;

    // Counts `width` pixels; a cell stays at 65535 once there.
    void AddRow(const BYTE* row);
    // The median cut. With no pixel counted there is nothing to choose from:
    // the palette is then black alone, so that mapping stays defined.
    void SelectColors();
    // The first `colors` entries of `table` become the colours.
    void SetPalette(const RGBQUAD* table);
    // Writes the colours as (blue, green, red, 0) and returns their number.
    int GetPalette(RGBQUAD* table) const;
    int GetColorCount() const { return actual_; }
    // `width` pixels to `width` index bytes.
    void MapRow(const BYTE* row, BYTE* output);

private:
    struct Box {
        int min[3];
        int max[3];
        long long volume;
        long population;
    };

    WORD& Cell(int b, int g, int r) { return histogram_[(static_cast<size_t>(b) * 64 + g) * 32 + r]; }
    void UpdateBox(Box& box);
    void ComputeColor(const Box& box, int index);
    void ClearHistogram();
    void FillInverseMap(int b, int g, int r);
    int IndexOf(int b, int g, int r);
    void MapPlain(const BYTE* row, BYTE* output);
    void MapDiffused(const BYTE* row, BYTE* output);

    int desired_;
    int actual_ = 0;
    BYTE colorMap_[3][256] = {};
    std::vector<WORD> histogram_;
    bool dither_;
    LONG width_;
    std::vector<short> errors_;
    bool leftToRight_ = true;
    int errorLimit_[511];
};
