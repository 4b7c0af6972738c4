#include "imaging/histogram/HistogramData.h"

#include "imaging/buffer/DIB.h"
#include "imaging/histogram/HistogramCounts.h"

#include <cmath>

CHistogramData::CHistogramData()
{
    // The set's records start empty and invalid until an image fills one.
    for (ImageHistogram& slot : slots_)
        slot.SetValid(false);
}

bool CHistogramData::operator==(const CHistogramData& other) const
{
    if (total_ != other.total_ || binCount_ != other.binCount_ || grey_ != other.grey_)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!slots_[i].IsEqual(other.slots_[i]))
            return false;
    return true;
}

ImageHistogram* CHistogramData::GetSlot(int index)
{
    if (index == -1)
        index = current_;
    return index >= 0 && index < 3 ? &slots_[index] : nullptr;
}

const ImageHistogram* CHistogramData::GetSlot(int index) const { return const_cast<CHistogramData*>(this)->GetSlot(index); }

const DWORD* CHistogramData::Counts(int channel) const
{
    const ImageHistogram* slot = GetSlot(-1);
    return slot ? slot->counts[channel].data() : nullptr;
}

bool CHistogramData::IsValid() const
{
    const ImageHistogram* slot = GetSlot(-1);
    return slot && slot->valid;
}

void CHistogramData::SetValid(int index, bool valid)
{
    if (ImageHistogram* slot = GetSlot(index))
        slot->SetValid(valid);
}

DWORD CHistogramData::GetMaxCount(bool red, bool green, bool blue, bool luminance) const
{
    const ImageHistogram* slot = GetSlot(-1);
    if (!slot)
        return 0;
    const bool chosen[4] = {red, green, blue, luminance};
    DWORD best = 0;
    for (int c = 0; c < 4; ++c)
        if (chosen[c] && slot->maxima[c] > best)
            best = slot->maxima[c];
    return best;
}

bool CHistogramData::GetClippingFractions(double* highlights, double* shadows) const
{
    const ImageHistogram* slot = GetSlot(-1);
    if (!slot || !slot->valid || slot->binCount == 0)
        return false;
    const size_t top = slot->binCount - 1;
    double high, low;
    if (grey_) {
        high = slot->counts[ImageHistogram::Luminance][top];
        low = slot->counts[ImageHistogram::Luminance][0];
    } else {
        high = (static_cast<double>(slot->counts[0][top]) + slot->counts[1][top] + slot->counts[2][top]) / 3.0;
        low = (static_cast<double>(slot->counts[0][0]) + slot->counts[1][0] + slot->counts[2][0]) / 3.0;
    }
    // An empty image clips nothing rather than dividing by zero.
    const double total = total_ ? static_cast<double>(total_) : 1.0;
    if (highlights)
        *highlights = high / total;
    if (shadows)
        *shadows = low / total;
    return true;
}

// Selectors 0 red, 1 blue, 2 green, 3 luminance.
const std::vector<DWORD>* CHistogramData::ChannelArray(int selector) const
{
    const ImageHistogram* slot = GetSlot(-1);
    static constexpr int kArray[4] = {ImageHistogram::Red, ImageHistogram::Blue, ImageHistogram::Green,
                                      ImageHistogram::Luminance};
    if (!slot || selector < 0 || selector > 3 || slot->counts[kArray[selector]].size() < slot->binCount)
        return nullptr;
    return &slot->counts[kArray[selector]];
}

int CHistogramData::GetPercentileBin(int channel, double fraction, bool fromDarkEnd) const
{
    const std::vector<DWORD>* counts = ChannelArray(channel);
    if (!counts)
        return 0;
    const double threshold = std::trunc(total_ * fraction);
    const int bins = static_cast<int>(GetSlot(-1)->binCount);
    double running = 0;
    for (int n = 0; n < bins; ++n) {
        const int i = fromDarkEnd ? n : bins - 1 - n;
        running += (*counts)[static_cast<size_t>(i)];
        if (running > threshold)
            return i;
    }
    return 0;
}

void CHistogramData::GetRangeStatistics(int channel, int low, int high, double* belowPercent, DWORD* below,
                                        double* insidePercent, DWORD* inside, double* abovePercent, DWORD* above,
                                        int* mean, int* median) const
{
    const std::vector<DWORD>* counts = ChannelArray(channel);
    if (!counts)
        return;
    const int bins = static_cast<int>(GetSlot(-1)->binCount);
    high = std::min(high, bins);
    low = std::min(std::max(low, 0), bins);
    high = std::max(high, low);
    unsigned long long under = 0, in = 0, over = 0, weighted = 0, running = 0;
    int middle = 0;
    for (int i = 0; i < bins; ++i) {
        const DWORD count = (*counts)[static_cast<size_t>(i)];
        if (i < low)
            under += count;
        else if (i > high)
            over += count;
        else
            in += count;
        weighted += static_cast<unsigned long long>(count) * static_cast<unsigned>(i);
        if (running * 2 < total_)
            middle = i;
        running += count;
    }
    const unsigned long long n = under + in + over;
    auto percent = [&](unsigned long long part) { return n ? static_cast<double>(part) / n * 100.0 : 0.0; };
    if (belowPercent) *belowPercent = percent(under);
    if (below) *below = n ? static_cast<DWORD>(under) : 0;
    if (insidePercent) *insidePercent = percent(in);
    if (inside) *inside = n ? static_cast<DWORD>(in) : 0;
    if (abovePercent) *abovePercent = percent(over);
    if (above) *above = n ? static_cast<DWORD>(over) : 0;
    if (mean) *mean = n ? static_cast<int>(weighted / n) : 0;
    if (median) *median = n ? middle : 0;
}

bool CHistogramData::SetCounts(const DWORD* red, const DWORD* green, const DWORD* blue, const DWORD* luminance,
                               DWORD bins, DWORD total, int index)
{
    ImageHistogram* slot = GetSlot(index);
    if (!slot)
        return false;
    if (bins != 256 && bins != 65536) {
        slot->SetValid(false);
        return false;
    }
    total_ = total;
    slot->Reset(bins);
    const DWORD* arrays[4] = {red, green, blue, luminance};
    for (int c = 0; c < 4; ++c)
        if (arrays[c])
            slot->counts[c].assign(arrays[c], arrays[c] + bins);
    slot->ReduceTo256Bins();
    binCount_ = slot->binCount;
    slot->UpdateMaxima();
    return true;
}

bool CHistogramData::ComputeFromImage(const CDIBPtr& image)
{
    current_ = 0;
    if (image && ComputeSlot(image, 0))
        return true;
    for (ImageHistogram& slot : slots_)
        slot.SetValid(false);
    return false;
}

bool CHistogramData::ComputeSlot(const CDIBPtr& image, int index)
{
    ImageHistogram* slot = GetSlot(index);
    if (!slot)
        return false;
    auto fail = [&] {
        slot->SetValid(false);
        return false;
    };
    if (!image || !image->GetHeader() || (!image->GetPixels() && !image->IsTiled()))
        return fail();
    total_ = static_cast<DWORD>(image->GetWidth()) * static_cast<DWORD>(image->GetHeight());
    const int format = image->GetPixelFormat();
    const int bits = image->GetBitCount();
    bool counted;
    if (format == PixelFormatGrey8 || format == PixelFormatGrey16) {
        slot->Reset(256);
        counted = format == PixelFormatGrey8
                      ? ComputeGreyHistogram(image, slot->counts[ImageHistogram::Luminance].data())
                      : ComputeGrey16Histogram(image->GetHeader(), image->GetPixels(),
                                               slot->counts[ImageHistogram::Luminance].data());
    } else if (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32 || bits == 64) {
        slot->Reset(bits == 64 ? 65536 : 256);
        counted = ComputeColorHistogram(image, slot->counts[0].data(), slot->counts[1].data(), slot->counts[2].data(),
                                         slot->counts[3].data());
        slot->ReduceTo256Bins();
    } else {
        counted = false;
    }
    if (!counted)
        return fail();
    binCount_ = slot->binCount;
    slot->valid = 1;
    slot->UpdateMaxima();
    grey_ = slot->maxima[ImageHistogram::Red] == 0 && slot->maxima[ImageHistogram::Green] == 0 ? 1 : 0;
    return true;
}
