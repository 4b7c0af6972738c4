#include "imaging/levels/ClipPoints.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/PixelFormat.h"
#include "imaging/histogram/HistogramCounts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <vector>

namespace {

DWORD PixelShare(const CDIBPtr& image, double percent)
{
    const double pixels = static_cast<double>(image->GetWidth()) * image->GetHeight();
    return static_cast<DWORD>(std::max(0.0, std::trunc(percent * 0.01 * pixels + 0.5)));
}

// Called once the counts are in hand: the search that is left is too short
// to cancel, so the answer is not read.
void StartReport(ImagingProgressCallback progress, void* context)
{
    if (progress)
        progress(context, 0, 1);
}

bool HasBitCount(const CDIBPtr& image, std::initializer_list<int> accepted)
{
    return image && image->GetHeader() && std::find(accepted.begin(), accepted.end(), image->GetBitCount()) != accepted.end();
}

bool RecordHolds(const ImageHistogram& histogram, int bins)
{
    for (const auto& array : histogram.counts)
        if (array.size() < static_cast<size_t>(bins))
            return false;
    return bins > 0;
}

} // namespace

ClipPoint FindClipPoint(const DWORD* histogram, int bins, DWORD dark, DWORD bright)
{
    ClipPoint point{bins, -1};
    unsigned long long below = 0;
    for (int d = 0; d <= bins; ++d) {
        if (below > dark) {
            point.black = d;
            break;
        }
        if (d < bins)
            below += histogram[d];
    }
    unsigned long long above = 0;
    for (int d = bins - 1; d >= -1; --d) {
        if (above > bright) {
            point.white = d;
            break;
        }
        if (d >= 0)
            above += histogram[d];
    }
    return point;
}

void ClipPointsFromHistograms(const DWORD* const histograms[3], int bins, DWORD dark, DWORD bright, ClipPoint out[3])
{
    for (int c = 0; c < 3; ++c) {
        out[c] = FindClipPoint(histograms[c], bins, dark, bright);
        out[c].white = std::min(bins - 1, std::max(out[c].white, out[c].black + 1));
    }
}

bool FindChannelClipPoints(const CDIBPtr& image, ClipPoint out[3], const ImageHistogram& histogram,
                           double darkPercent, double brightPercent, ImagingProgressCallback progress, void* context)
{
    const int bins = static_cast<int>(histogram.binCount);
    if (!HasBitCount(image, {8, 24, 32, 64}) || !RecordHolds(histogram, bins))
        return false;
    StartReport(progress, context);
    const DWORD* arrays[3] = {histogram.counts[ImageHistogram::Red].data(),
                              histogram.counts[ImageHistogram::Green].data(),
                              histogram.counts[ImageHistogram::Blue].data()};
    ClipPointsFromHistograms(arrays, bins, PixelShare(image, darkPercent), PixelShare(image, brightPercent), out);
    return true;
}

bool FindLuminanceClipPoints(const CDIBPtr& image, ClipPoint* out, const ImageHistogram& histogram,
                             double darkPercent, double brightPercent, ImagingProgressCallback progress, void* context)
{
    const int bins = static_cast<int>(histogram.binCount);
    if (!out || !HasBitCount(image, {8, 24, 32, 64}) || !RecordHolds(histogram, bins))
        return false;
    StartReport(progress, context);
    *out = FindClipPoint(histogram.counts[ImageHistogram::Luminance].data(), bins, PixelShare(image, darkPercent),
                         PixelShare(image, brightPercent));
    return true;
}

bool FindGreyClipPoints(const CDIBPtr& image, ClipPoint* out, double darkPercent, double brightPercent,
                        ImagingProgressCallback progress, void* context)
{
    if (!out || !HasBitCount(image, {8, 16, 24}))
        return false;
    std::vector<DWORD> grey(256, 0);
    const bool grey16 = image->GetBitCount() == 16;
    const bool counted = grey16 ? ComputeGrey16Histogram(image->GetHeader(), image->GetPixels(), grey.data())
                                : ComputeGreyHistogram(image, grey.data());
    if (!counted)
        return false;
    StartReport(progress, context);
    *out = FindClipPoint(grey.data(), 256, PixelShare(image, darkPercent), PixelShare(image, brightPercent));
    if (grey16)
        out->white = std::min(65535, std::max(out->black * 256 + 1, out->white * 256));
    return true;
}

bool FindOwnChannelClipPoints(const CDIBPtr& image, ToneLevels* red, ToneLevels* green, ToneLevels* blue,
                              double darkPercent, double brightPercent, ImagingProgressCallback progress, void* context)
{
    if (!red || !green || !blue || !HasBitCount(image, {8, 24}))
        return false;
    std::vector<DWORD> r(256), g(256), b(256);
    if (!ComputeColorHistogram(image, r.data(), g.data(), b.data(), nullptr))
        return false;
    StartReport(progress, context);
    const DWORD dark = PixelShare(image, darkPercent), bright = PixelShare(image, brightPercent);
    ToneLevels* records[3] = {red, green, blue};
    const std::vector<DWORD>* arrays[3] = {&r, &g, &b};
    for (int c = 0; c < 3; ++c) {
        const ClipPoint point = FindClipPoint(arrays[c]->data(), 256, dark, bright);
        records[c]->BlackPoint = point.black;
        records[c]->WhitePoint = point.white;
    }
    return true;
}

namespace {

struct ColourBin {
    unsigned long long count = 0, red = 0, green = 0, blue = 0;
};

INT MeanOf(unsigned long long sum, unsigned long long count)
{
    return static_cast<INT>(std::trunc(static_cast<double>(sum) / static_cast<double>(count) + 0.5));
}

} // namespace

bool FindReferenceColors(const BITMAPINFOHEADER* header, const BYTE* pixels, ReferenceColors* out,
                         double darkPercent, double brightPercent)
{
    if (!header || !pixels || !out || header->biWidth <= 0 || header->biHeight == 0)
        return false;
    const int bits = header->biBitCount;
    if (bits != 8 && bits != 24 && bits != 32 && bits != 64)
        return false;
    const LONG width = header->biWidth;
    const LONG height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    const SIZE_T stride = GetWindowsStride(width, bits);
    std::vector<ColourBin> bins;
    try {
        bins.resize(bits == 64 ? 196606 : 766);
    } catch (const std::exception&) {
        return false;
    }
    for (LONG y = 0; y < height; ++y) {
        const BYTE* row = pixels + stride * static_cast<SIZE_T>(y);
        for (LONG x = 0; x < width; ++x) {
            unsigned r, g, b;
            size_t bin;
            if (bits == 8) {
                r = g = b = row[x];
                bin = row[x];
            } else if (bits == 64) {
                WORD p[3];
                std::memcpy(p, row + 8 * static_cast<SIZE_T>(x), 6);
                r = p[0], g = p[1], b = p[2];
                bin = r + g + b;
            } else {
                const BYTE* p = row + static_cast<SIZE_T>(x) * (bits / 8);
                b = p[0], g = p[1], r = p[2];
                bin = r + g + b;
            }
            ColourBin& c = bins[bin];
            ++c.count;
            c.red += r;
            c.green += g;
            c.blue += b;
        }
    }
    const double pixelCount = static_cast<double>(width) * height;
    const auto dark = static_cast<unsigned long long>(std::trunc(darkPercent * 0.01 * pixelCount + 0.5));
    const auto bright = static_cast<unsigned long long>(std::trunc(brightPercent * 0.01 * pixelCount + 0.5));
    const ColourBin* darkBin = nullptr;
    unsigned long long before = 0;
    for (const ColourBin& c : bins) {
        if (c.count && before >= dark) {
            darkBin = &c;
            break;
        }
        before += c.count;
    }
    const ColourBin* brightBin = nullptr;
    unsigned long long after = 0;
    for (auto it = bins.rbegin(); it != bins.rend(); ++it) {
        if (it->count && after >= bright) {
            brightBin = &*it;
            break;
        }
        after += it->count;
    }
    if (!darkBin || !brightBin)
        return false;
    out->darkRed = MeanOf(darkBin->red, darkBin->count);
    out->darkGreen = MeanOf(darkBin->green, darkBin->count);
    out->darkBlue = MeanOf(darkBin->blue, darkBin->count);
    out->brightRed = MeanOf(brightBin->red, brightBin->count);
    out->brightGreen = MeanOf(brightBin->green, brightBin->count);
    out->brightBlue = MeanOf(brightBin->blue, brightBin->count);
    return true;
}

bool FindAutoExposure(const CDIBPtr& image, double* exposure, double percent)
{
    if (!image || !image->GetHeader() || !exposure)
        return false;
    const int format = image->GetPixelFormat();
    const bool grey = format == PixelFormatGrey8 || format == PixelFormatGrey16;
    const int bins = image->GetBitCount() == 64 ? 65536 : 256;
    std::vector<DWORD> levels(bins, 0);
    if (grey) {
        const bool counted = format == PixelFormatGrey16
                                 ? ComputeGrey16Histogram(image->GetHeader(), image->GetPixels(), levels.data())
                                 : ComputeGreyHistogram(image, levels.data());
        if (!counted)
            return false;
    } else {
        std::vector<DWORD> r(bins), g(bins), b(bins);
        if (!ComputeColorHistogram(image, r.data(), g.data(), b.data(), nullptr))
            return false;
        for (int i = 0; i < bins; ++i)
            levels[i] = r[i] + g[i] + b[i];
    }
    double total = 0;
    for (DWORD count : levels)
        total += count;
    if (total <= 0)
        return false;
    // The largest level with more than the share e of the pixels above it.
    const double e = percent * 0.01;
    double atOrBelow = total;
    int f = -1;
    for (int k = bins - 1; k >= 0; --k) {
        if (1.0 - atOrBelow / total > e) {
            f = k;
            break;
        }
        atOrBelow -= levels[k];
    }
    if (f <= 0)
        return false;
    double g = static_cast<double>(f) / bins;
    g = g >= 0.04045 ? std::pow(g * 0.9478672985781991 + 0.05213270142180095, 2.4) : g * 0.07739938080495357;
    *exposure = std::log(1.0 / g) * 1.4426950408889634;
    return true;
}
