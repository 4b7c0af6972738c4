#include "imaging/filters/denoise/EdgePreservingKernel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

EdgePreservingKernel::EdgePreservingKernel(int halfRange)
    : halfRange_(halfRange), differences_(static_cast<size_t>(2 * halfRange + 1), 0u)
{
}

void EdgePreservingKernel::BuildCauchy(int shift, double width)
{
    mode_ = 0;
    const double pi = std::numbers::pi;
    const double scale = 0.5 * std::ldexp(1.0, shift);
    for (int d = -halfRange_; d <= halfRange_; ++d) {
        const double c = static_cast<double>(d) / halfRange_;
        differences_[static_cast<size_t>(d + halfRange_)] =
            static_cast<UINT>(width / (pi * c * c + width * width * pi / 4.0) * scale);
    }
}

void EdgePreservingKernel::BuildGaussian(int shift, double base, double rangeWidth, double spatialWidth, int radius)
{
    mode_ = 1;
    radius_ = std::max(radius, 0);
    const double r = std::max(rangeWidth, 1e-6);
    const double s = std::max(spatialWidth, 1e-6);
    const double scale = std::ldexp(1.0, shift);
    const size_t span = static_cast<size_t>(2 * halfRange_ + 1);
    const double radiusSquared = radius_ > 0 ? static_cast<double>(radius_) * radius_ : 1.0;
    perOffset_.assign(static_cast<size_t>(radius_ + 1) * (radius_ + 1) * span, 0u);
    for (int i = 0; i <= radius_; ++i) {
        for (int j = 0; j <= radius_; ++j) {
            UINT* table = perOffset_.data() + (static_cast<size_t>(i) * (radius_ + 1) + j) * span;
            const double spatial = -0.5 / (s * s) * (i * i + j * j) / radiusSquared;
            for (int d = -halfRange_; d <= halfRange_; ++d) {
                const double c = static_cast<double>(d) / halfRange_;
                table[d + halfRange_] = static_cast<UINT>(std::pow(base, spatial - c * c / (r * r)) * scale);
            }
        }
    }
}

const UINT* EdgePreservingKernel::TableFor(int rowOffset, int columnOffset) const
{
    if (mode_ == 0)
        return differences_.data();
    const int i = std::min(std::abs(rowOffset), radius_), j = std::min(std::abs(columnOffset), radius_);
    return perOffset_.data() + (static_cast<size_t>(i) * (radius_ + 1) + j) * static_cast<size_t>(2 * halfRange_ + 1);
}

template <typename T, typename Sum>
T EdgePreservingKernel::Filter(const T* const* rows, int x, int y, int width, int height, int radius,
                               const int* disc) const
{
    const int v = rows[0][x];
    const int firstRow = std::max(-radius, -y), lastRow = std::min(radius, height - 1 - y);
    const int firstColumn = std::max(x - radius, 0), lastColumn = std::min(x + radius, width - 1);
    const int discWidth = 2 * radius + 1;
    Sum weightSum = 0, valueSum = 0;
    for (int i = firstRow; i <= lastRow; ++i) {
        const T* row = rows[i];
        const int* discRow = disc + static_cast<size_t>(i + radius) * discWidth;
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const int j = c - x;
            if (!discRow[j + radius])
                continue;
            const int u = row[c];
            const Sum w = TableFor(i, j)[v - u + halfRange_];
            weightSum += w;
            valueSum += static_cast<Sum>(u) * w;
        }
    }
    if (weightSum == 0)
        return static_cast<T>(v);
    return static_cast<T>((valueSum + weightSum / 2) / weightSum);
}

BYTE EdgePreservingKernel::Filter8(const BYTE* const* rows, int x, int y, int width, int height, int radius,
                                   const int* disc) const
{
    return Filter<BYTE, uint64_t>(rows, x, y, width, height, radius, disc);
}

WORD EdgePreservingKernel::Filter16(const WORD* const* rows, int x, int y, int width, int height, int radius,
                                    const int* disc) const
{
    return Filter<WORD, uint64_t>(rows, x, y, width, height, radius, disc);
}
