#include "imaging/histogram/ImageHistogram.h"

#include <algorithm>

void ImageHistogram::Reset(DWORD bins)
{
    binCount = bins;
    for (auto& array : counts)
        array.assign(bins, 0);
    std::fill(std::begin(maxima), std::end(maxima), 0);
    valid = 1;
}

void ImageHistogram::SetValid(bool flag)
{
    if (!flag) {
        Reset(256);
        image.Release();
    }
    valid = flag ? 1 : 0;
}

void ImageHistogram::ReduceTo256Bins()
{
    if (binCount != 65536)
        return;
    for (auto& array : counts) {
        std::vector<DWORD> folded(256, 0);
        for (size_t i = 0; i < array.size(); ++i)
            folded[i / 256] += array[i];
        array.swap(folded);
    }
    binCount = 256;
}

void ImageHistogram::UpdateMaxima()
{
    for (int c = 0; c < 4; ++c)
        maxima[c] = counts[c].empty() ? 0 : *std::max_element(counts[c].begin(), counts[c].end());
}

bool ImageHistogram::IsEqual(const ImageHistogram& other) const
{
    if (binCount != other.binCount || valid != other.valid)
        return false;
    for (int c = 0; c < 4; ++c)
        if (counts[c] != other.counts[c])
            return false;
    return true;
}

void ImageHistogram::Assign(const ImageHistogram& other)
{
    binCount = other.binCount;
    valid = other.valid;
    for (int c = 0; c < 4; ++c) {
        counts[c] = other.counts[c];
        maxima[c] = other.maxima[c];
    }
}
