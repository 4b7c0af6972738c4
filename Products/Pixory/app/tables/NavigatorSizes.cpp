#include "app/tables/NavigatorSizes.h"

#include <cstdint>

namespace {

// value × numerator / denominator, rounded half away from zero.
int MultiplyDivide(int value, int numerator, int denominator)
{
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

NavigatorSizes NavigatorSizes::Compute(std::optional<int> horizontalPixelsPerInch)
{
    NavigatorSizes sizes;
    if (!horizontalPixelsPerInch || *horizontalPixelsPerInch <= 0)
        return sizes;
    sizes.first = MultiplyDivide(12, *horizontalPixelsPerInch, 96);
    sizes.second = MultiplyDivide(10, *horizontalPixelsPerInch, 96);
    return sizes;
}
