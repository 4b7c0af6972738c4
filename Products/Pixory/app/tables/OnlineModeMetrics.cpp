#include "app/tables/OnlineModeMetrics.h"

OnlineModeMetrics OnlineModeMetrics::Compute(const ScreenDpiValues& dpi)
{
    OnlineModeMetrics metrics{};
    metrics.fileListSubBarCy = dpi.ScaleY(24);
    metrics.fileListBottomBarCy = dpi.ScaleY(24);
    metrics.fileListTopBarCy = dpi.ScaleY(6) + dpi.ScaleY(25) + 2 * dpi.ScaleY(3);
    metrics.addressComboSelectionCy = dpi.ScaleY(25);
    metrics.addressBarMargin = dpi.ScaleY(3);
    metrics.addressComboDropCy = dpi.ScaleY(200);
    metrics.overlayBadgeCx = dpi.ScaleSizeX(8);
    metrics.overlayBadgeCy = dpi.ScaleSizeY(8);
    metrics.toolBarTextPadding = dpi.ScaleX(10);
    metrics.toolBarTextGap = dpi.ScaleX(10);
    metrics.statusBarControlCy = dpi.StepY(16);
    return metrics;
}
