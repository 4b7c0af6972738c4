#pragma once
// The histograms of an image in three independent slots, and the answers the
// histogram display, levels and curves, develop page, layer palette and
// viewer ask of them. Channel selectors of the queries: 0 red, 1 blue,
// 2 green, 3 luminance.
#include "imaging/histogram/ImageHistogram.h"

class CHistogramData {
public:
    CHistogramData();
    CHistogramData(const CHistogramData& other) = default;
    // Copies the bin count, total, grey flag, current slot and all slots.
    CHistogramData& operator=(const CHistogramData& other) = default;
    // The total, bin count, grey flag and slots; not the current slot.
    bool operator==(const CHistogramData& other) const;

    void SetCurrentSlot(int index) { current_ = index; }
    // -1 means the current slot; null outside 0 ... 2.
    ImageHistogram* GetSlot(int index);
    const ImageHistogram* GetSlot(int index) const;
    const DWORD* GetRedCounts() const { return Counts(ImageHistogram::Red); }
    const DWORD* GetGreenCounts() const { return Counts(ImageHistogram::Green); }
    const DWORD* GetBlueCounts() const { return Counts(ImageHistogram::Blue); }
    const DWORD* GetLuminanceCounts() const { return Counts(ImageHistogram::Luminance); }
    bool IsValid() const;
    void SetValid(int slot, bool valid);
    DWORD GetTotal() const { return total_; }
    bool IsGrey() const { return grey_ != 0; }

    // The largest highest count among the chosen arrays of the current slot.
    DWORD GetMaxCount(bool red, bool green, bool blue, bool luminance) const;
    // The share of the pixels in the top and in the bottom bin (luminance
    // for grey histograms, else the mean of red, green and blue). False, with
    // nothing written, when the current slot is not valid.
    bool GetClippingFractions(double* highlights, double* shadows) const;
    // The first bin (from the dark end, or from the light end) at which the
    // running count exceeds trunc(total x fraction); 0 when none does.
    int GetPercentileBin(int channel, double fraction, bool fromDarkEnd) const;
    // Counts and percentages below, inside (low ... high inclusive) and above
    // a range, the mean level and the median bin; any output may be null.
    void GetRangeStatistics(int channel, int low, int high, double* belowPercent, DWORD* below, double* insidePercent,
                            DWORD* inside, double* abovePercent, DWORD* above, int* mean, int* median) const;

    // Copies four arrays of 256 or 65536 bins (65536 folded to 256) into a
    // slot (-1 current), valid. False, with that slot emptied, for other bin
    // counts.
    bool SetCounts(const DWORD* red, const DWORD* green, const DWORD* blue, const DWORD* luminance, DWORD bins,
                   DWORD total, int slot = -1);
    // Fills slot 0 and makes it current; on failure empties all three slots.
    bool ComputeFromImage(const CDIBPtr& image);
    // Fills a slot (-1 current): Grey8 and Grey16 count luminance only; 1, 4,
    // 8, 24, 32 and 64 bits count all four arrays (64 bits folded to 256).
    // On failure empties the slot.
    bool ComputeSlot(const CDIBPtr& image, int slot = -1);

private:
    const DWORD* Counts(int channel) const;
    const std::vector<DWORD>* ChannelArray(int selector) const;

    DWORD binCount_ = 256;
    DWORD total_ = 0;
    INT grey_ = 0;
    ImageHistogram slots_[3];
    INT current_ = 0;
};
