#pragma once
// One histogram of an image: red, green, blue and luminance counts, the
// highest count of each and the image they came from.
#include "imaging/buffer/DIBPtr.h"
#include "platform/WinTypes.h"

#include <vector>

struct HistogramSlot {
    enum Channel { Red = 0, Green = 1, Blue = 2, Luminance = 3 };

    HistogramSlot() { Resize(256); valid = 0; }

    // Arrays of `bins` zero counts, highest counts 0; valid.
    void Resize(DWORD bins);
    // Clearing empties the slot to 256 zero bins.
    void SetValid(bool flag);
    // 65536 bins to 256: bin k holds bins 256 k ... 256 k + 255. Other
    // counts are left alone.
    void FoldTo256();
    void RecomputeMaxima();
    // Equal bin counts, valid flags and counts (not the image).
    bool operator==(const HistogramSlot& other) const;

    DWORD binCount = 256;
    INT valid = 0;
    std::vector<DWORD> counts[4];
    DWORD maxima[4] = {0, 0, 0, 0};
    CDIBPtr image;
};
