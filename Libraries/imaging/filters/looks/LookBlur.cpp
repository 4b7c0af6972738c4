#include "imaging/filters/looks/LookBlur.h"

#include "imaging/filters/looks/Rgb24LookFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

std::vector<float> GaussianWeights(double sigma)
{
    const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3.0)));
    std::vector<float> weights(static_cast<size_t>(2 * radius + 1));
    double sum = 0.0;
    for (int i = -radius; i <= radius; ++i) {
        const double w = std::exp(-(i * i) / (2.0 * sigma * sigma));
        weights[static_cast<size_t>(i + radius)] = static_cast<float>(w);
        sum += w;
    }
    for (float& w : weights)
        w = static_cast<float>(w / sum);
    return weights;
}

} // namespace

std::vector<BYTE> BlurRgb24(const CDIB& source, double sigma, const CFilterParams& params)
{
    const LONG width = source.GetWidth(), height = source.GetHeight();
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<BYTE> out(rowBytes * static_cast<size_t>(height));
    if (sigma < 0.3) {
        for (LONG y = 0; y < height; ++y)
            std::memcpy(&out[rowBytes * static_cast<size_t>(y)], source.GetRow(y), rowBytes);
        return out;
    }
    const std::vector<float> weights = GaussianWeights(sigma);
    const int radius = static_cast<int>(weights.size() / 2);
    // Horizontal pass into floats, then vertical into bytes. Each line is
    // first widened by its end pixels repeated, and the vertical pass adds
    // whole rows, so no tap needs a bounds check and every read runs along
    // memory; the taps are still summed in the same order.
    std::vector<float> across(rowBytes * static_cast<size_t>(height));
    std::vector<BYTE> widened((static_cast<size_t>(width) + 2 * static_cast<size_t>(radius)) * 3);
    for (LONG y = 0; y < height; ++y) {
        const BYTE* in = source.GetRow(y);
        for (LONG x = -radius; x < width + radius; ++x)
            std::memcpy(&widened[static_cast<size_t>(x + radius) * 3], in + std::clamp<LONG>(x, 0, width - 1) * 3, 3);
        float* row = &across[rowBytes * static_cast<size_t>(y)];
        for (LONG x = 0; x < width; ++x) {
            const BYTE* window = &widened[static_cast<size_t>(x) * 3];
            float sum[3] = {0, 0, 0};
            for (size_t k = 0; k < weights.size(); ++k)
                for (int c = 0; c < 3; ++c)
                    sum[c] += weights[k] * window[k * 3 + static_cast<size_t>(c)];
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = sum[c];
        }
        if (!CRgb24LookFilter::Continue(params, y + 1, 2 * height))
            return {};
    }
    std::vector<float> sums(rowBytes);
    for (LONG y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (int k = -radius; k <= radius; ++k) {
            const LONG sy = std::clamp<LONG>(y + k, 0, height - 1);
            const float w = weights[static_cast<size_t>(k + radius)];
            const float* line = &across[rowBytes * static_cast<size_t>(sy)];
            for (size_t i = 0; i < rowBytes; ++i)
                sums[i] += w * line[i];
        }
        BYTE* row = &out[rowBytes * static_cast<size_t>(y)];
        for (size_t i = 0; i < rowBytes; ++i)
            row[i] = static_cast<BYTE>(std::clamp(sums[i] + 0.5f, 0.0f, 255.0f));
        if (!CRgb24LookFilter::Continue(params, height + y + 1, 2 * height))
            return {};
    }
    return out;
}
