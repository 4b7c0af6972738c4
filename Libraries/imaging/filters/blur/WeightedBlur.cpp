#include "imaging/filters/blur/WeightedBlur.h"

#include "imaging/buffer/PixelFormat.h"
#include "imaging/filters/blur/RangeProgress.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

namespace {

constexpr int kLargestRadius = 248;

// How one format lays out its samples: `channels` filtered samples at the
// start of every pixel of `pixelSamples` samples.
struct SampleLayout {
    int channels;
    int pixelSamples;
};

std::vector<std::uint16_t> TriangleSquaredWeights(int radius)
{
    std::vector<std::uint16_t> weights(2 * static_cast<size_t>(radius) + 1);
    for (int d = -radius; d <= radius; ++d) {
        const int w = radius + 1 - (d < 0 ? -d : d);
        weights[static_cast<size_t>(d + radius)] = static_cast<std::uint16_t>(w * w);
    }
    return weights;
}

// One output sample: the weighted mean of `count` samples `step` apart,
// the first of them at tap index `firstTap` of the weight table.
template <typename Sample>
Sample WeightedMean(const Sample* first, size_t step, int count, const std::uint16_t* weights)
{
    std::int64_t sum = 0;
    std::int64_t weightSum = 0;
    for (int t = 0; t < count; ++t) {
        sum += static_cast<std::int64_t>(weights[t]) * first[static_cast<size_t>(t) * step];
        weightSum += weights[t];
    }
    return static_cast<Sample>(sum / weightSum);
}

template <typename Sample>
int RunBlur(const BITMAPINFOHEADER* header, const BYTE* source, BYTE* destination, int radius, SampleLayout layout,
            ImagingProgressCallback progress, void* context, double start, double end)
{
    const LONG width = header->biWidth;
    const LONG height = header->biHeight;
    const SIZE_T stride = GetWindowsStride(width, header->biBitCount);
    const size_t channels = static_cast<size_t>(layout.channels);
    const size_t rowSamples = static_cast<size_t>(width) * channels;
    std::vector<std::uint16_t> weights;
    std::vector<Sample> horizontal;
    try {
        weights = TriangleSquaredWeights(radius);
        horizontal.resize(rowSamples * static_cast<size_t>(height));
    } catch (const std::exception&) {
        return 0;
    }

    for (LONG y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const Sample*>(source + static_cast<SIZE_T>(y) * stride);
        Sample* out = horizontal.data() + static_cast<size_t>(y) * rowSamples;
        for (LONG x = 0; x < width; ++x) {
            const LONG first = std::max<LONG>(0, x - radius);
            const LONG last = std::min<LONG>(width - 1, x + radius);
            const std::uint16_t* w = weights.data() + (first - (x - radius));
            for (size_t c = 0; c < channels; ++c)
                out[static_cast<size_t>(x) * channels + c] =
                    WeightedMean(row + static_cast<size_t>(first) * layout.pixelSamples + c,
                                 static_cast<size_t>(layout.pixelSamples), last - first + 1, w);
        }
        if (!ReportRangePercent(progress, context, static_cast<double>(y) / (2.0 * height), start, end))
            return 0;
    }

    for (LONG y = 0; y < height; ++y) {
        const LONG first = std::max<LONG>(0, y - radius);
        const LONG last = std::min<LONG>(height - 1, y + radius);
        const std::uint16_t* w = weights.data() + (first - (y - radius));
        auto* out = reinterpret_cast<Sample*>(destination + static_cast<SIZE_T>(y) * stride);
        const Sample* column = horizontal.data() + static_cast<size_t>(first) * rowSamples;
        for (LONG x = 0; x < width; ++x) {
            Sample* pixel = out + static_cast<size_t>(x) * layout.pixelSamples;
            for (size_t c = 0; c < channels; ++c)
                pixel[c] = WeightedMean(column + static_cast<size_t>(x) * channels + c, rowSamples, last - first + 1, w);
            for (int c = layout.channels; c < layout.pixelSamples; ++c)
                pixel[c] = 0;
        }
        if (!ReportRangePercent(progress, context, static_cast<double>(height + y) / (2.0 * height), start, end))
            return 0;
    }
    return 1;
}

bool Acceptable(const BITMAPINFOHEADER* header, const BYTE* source, const BYTE* destination, int radius)
{
    return header && source && destination && radius >= 1 && radius <= kLargestRadius && header->biWidth > 0 &&
           header->biHeight > 0;
}

} // namespace

int WeightedBlur8(const BITMAPINFOHEADER* header, const BYTE* source, BYTE* destination, int radius,
                  ImagingProgressCallback progress, void* context, double start, double end)
{
    if (!Acceptable(header, source, destination, radius))
        return 0;
    if (header->biBitCount == 8)
        return RunBlur<BYTE>(header, source, destination, radius, {1, 1}, progress, context, start, end);
    if (header->biBitCount == 24)
        return RunBlur<BYTE>(header, source, destination, radius, {3, 3}, progress, context, start, end);
    return 0;
}

int WeightedBlur16(const BITMAPINFOHEADER* header, const BYTE* source, BYTE* destination, int radius,
                   ImagingProgressCallback progress, void* context, double start, double end)
{
    if (!Acceptable(header, source, destination, radius))
        return 0;
    if (header->biBitCount == 16)
        return RunBlur<WORD>(header, source, destination, radius, {1, 1}, progress, context, start, end);
    if (header->biBitCount == 64)
        return RunBlur<WORD>(header, source, destination, radius, {3, 4}, progress, context, start, end);
    return 0;
}

int WeightedBlur(const BITMAPINFOHEADER* header, const BYTE* source, BYTE* destination, int radius,
                 ImagingProgressCallback progress, void* context, double start, double end)
{
    if (!header)
        return 0;
    switch (header->biBitCount) {
    case 8:
    case 24: return WeightedBlur8(header, source, destination, radius, progress, context, start, end);
    case 16:
    case 64: return WeightedBlur16(header, source, destination, radius, progress, context, start, end);
    default: return 0;
    }
}
