#pragma once
// Sizes of the control library's task pane and thick slider, scaled by the
// window kit's own interface scale factor rather than by the screen's DPI.

// An integer size: v × factor + 0.5, truncated. Without a factor (0) or with
// 1, v stays.
int KitScale(int value, double kitScaleFactor);
// A fractional size: v × factor; v stays without a factor or with 1.
double KitScale(double value, double kitScaleFactor);

struct ControlKitMetrics
{
    int taskPaneIconCx;               // its four state icons (17365 to 17368)
    int taskPaneIconCy;
    int thickSliderThumbCx;           // horizontal slider (thumb height: a third of the control)
    int thickSliderThumbCy;           // vertical slider (thumb width: the control's width)
    double thickSliderChannelInset;   // vertical channel from the left and right edges
    double thickSliderChannelExtra;   // beyond half the thumb height, at top and bottom
    double thickSliderBorderPen;      // pen width of the channel's border
    double thickSliderCornerRadius;   // at most half the channel's width or height

    static ControlKitMetrics Compute(double kitScaleFactor);
};
