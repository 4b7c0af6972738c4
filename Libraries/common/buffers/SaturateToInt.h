#pragma once
// A wider value (a 64-bit sum, a scaled size) as an int that stops at the
// ends of the int range instead of wrapping round or being undefined.
#include <climits>

template <typename Wide>
constexpr int SaturateToInt(Wide value)
{
    if (value >= static_cast<Wide>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<Wide>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}
