#include "app/tables/InterfaceConstants.h"

InterfaceSizeMetrics InterfaceSizeMetrics::Compute(const ScreenDpiValues& dpi)
{
    InterfaceSizeMetrics metrics{};
    metrics.popUpButtonIcon = dpi.StepY(16);
    metrics.colorSwatchInset = dpi.ScaleY(3);
    metrics.colorFocusInset = dpi.ScaleY(2);
    metrics.toolBarButton = dpi.ScaleY(20);
    metrics.toolBarIcon = dpi.StepY(16);
    metrics.pixelTargetingPanelWidth = dpi.ScaleX(235);
    metrics.secondBarButton = dpi.ScaleY(20);
    metrics.secondBarIconHeight = dpi.StepY(16);
    metrics.secondBarIconWidth = dpi.StepX(16);
    metrics.presetButtonIcon = dpi.StepX(16);
    return metrics;
}
