#pragma once
// How a 96-DPI size grows with the screen: by the DPI itself (X, Y) or by the
// DPI's step factor (XS, YS). The rule belongs to the size: at 168 DPI an X
// of 24 is 42 while an XS of 24 is 36.
#include "app/tables/ScreenDpiValues.h"

#include <cstddef>

enum class ScaleRule
{
    X,
    Y,
    XS,
    YS,
};

inline int ApplyScaleRule(const ScreenDpiValues& dpi, ScaleRule rule, int base)
{
    switch (rule) {
    case ScaleRule::X:
        return dpi.ScaleX(base);
    case ScaleRule::Y:
        return dpi.ScaleY(base);
    case ScaleRule::XS:
        return dpi.StepX(base);
    case ScaleRule::YS:
        return dpi.StepY(base);
    }
    return base;
}

// One row of a table of scaled sizes: the row's own id (checked against its
// position at compile time), its rule and its 96-DPI base.
template <typename Id>
struct ScaledSizeRow
{
    Id id;
    ScaleRule rule;
    int base;
};

template <typename Id, std::size_t N>
constexpr bool RowsFollowTheirIds(const ScaledSizeRow<Id> (&rows)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].id) != i)
            return false;
    return true;
}
