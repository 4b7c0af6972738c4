#include "app/tables/ControlKitMetrics.h"

namespace {

bool HasFactor(double factor)
{
    return factor > 0.0 && factor != 1.0;
}

} // namespace

int KitScale(int value, double kitScaleFactor)
{
    return HasFactor(kitScaleFactor) ? static_cast<int>(value * kitScaleFactor + 0.5) : value;
}

double KitScale(double value, double kitScaleFactor)
{
    return HasFactor(kitScaleFactor) ? value * kitScaleFactor : value;
}

ControlKitMetrics ControlKitMetrics::Compute(double kitScaleFactor)
{
    ControlKitMetrics metrics{};
    metrics.taskPaneIconCx = KitScale(16, kitScaleFactor);
    metrics.taskPaneIconCy = KitScale(16, kitScaleFactor);
    metrics.thickSliderThumbCx = KitScale(13, kitScaleFactor);
    metrics.thickSliderThumbCy = KitScale(10, kitScaleFactor);
    metrics.thickSliderChannelInset = KitScale(5.5, kitScaleFactor);
    metrics.thickSliderChannelExtra = KitScale(1.0, kitScaleFactor);
    metrics.thickSliderBorderPen = KitScale(1.0, kitScaleFactor);
    metrics.thickSliderCornerRadius = KitScale(5.0, kitScaleFactor);
    return metrics;
}
