#pragma once
// The red, green, blue and luminance histograms of one image, with the
// largest count of each. At rest a record has 256 bins; its owner resets
// it to 65536 to count a 64-bit image and reduces it back at once. The
// image handle is the owner's: it is neither copied nor compared.
#include "imaging/buffer/DIBPtr.h"
#include "platform/WinTypes.h"

#include <vector>

struct ImageHistogram {
    enum Channel { Red = 0, Green = 1, Blue = 2, Luminance = 3 };

    // Four arrays of `bins` zero counts; valid.
    explicit ImageHistogram(DWORD bins = 256) { Reset(bins); }

    // Zero counts and maxima in arrays of `bins`; valid.
    void Reset(DWORD bins);
    // Invalidating also empties the record to 256 zero bins and drops the
    // image.
    void SetValid(bool flag);
    // 65536 bins to 256: bin k holds bins 256 k ... 256 k + 255. The maxima
    // and the valid flag are left for the owner (UpdateMaxima).
    void ReduceTo256Bins();
    void UpdateMaxima();
    // Equal bin counts, valid flags and counts; not the maxima or image.
    bool IsEqual(const ImageHistogram& other) const;
    // Bin count, counts, maxima and valid flag of the other record.
    void Assign(const ImageHistogram& other);

    DWORD binCount = 256;
    INT valid = 1;
    std::vector<DWORD> counts[4];
    DWORD maxima[4] = {0, 0, 0, 0};
    CDIBPtr image;
};
