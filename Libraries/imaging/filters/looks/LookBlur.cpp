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
    // Horizontal pass into floats, then vertical into bytes.
    std::vector<float> across(rowBytes * static_cast<size_t>(height));
    for (LONG y = 0; y < height; ++y) {
        const BYTE* in = source.GetRow(y);
        float* row = &across[rowBytes * static_cast<size_t>(y)];
        for (LONG x = 0; x < width; ++x) {
            float sum[3] = {0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                const LONG sx = std::clamp<LONG>(x + k, 0, width - 1);
                const float w = weights[static_cast<size_t>(k + radius)];
                for (int c = 0; c < 3; ++c)
                    sum[c] += w * in[sx * 3 + c];
            }
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = sum[c];
        }
        if (!CRgb24LookFilter::Continue(params, y + 1, 2 * height))
            return {};
    }
    for (LONG y = 0; y < height; ++y) {
        BYTE* row = &out[rowBytes * static_cast<size_t>(y)];
        for (size_t i = 0; i < rowBytes; ++i) {
            float sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                const LONG sy = std::clamp<LONG>(y + k, 0, height - 1);
                sum += weights[static_cast<size_t>(k + radius)] * across[rowBytes * static_cast<size_t>(sy) + i];
            }
            row[i] = static_cast<BYTE>(std::clamp(sum + 0.5f, 0.0f, 255.0f));
        }
        if (!CRgb24LookFilter::Continue(params, height + y + 1, 2 * height))
            return {};
    }
    return out;
}
