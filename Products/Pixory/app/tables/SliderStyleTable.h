#pragma once
// Geometry styles of the numeric control that combines a slider channel with
// an edit box and spin buttons. Dialogs pick a style by number (never by row).
#include "app/tables/ScreenDpiValues.h"

#include <array>
#include <cstdint>

struct SliderStyle
{
    std::int32_t Id;
    std::int32_t Vertical;
    std::int32_t Option;      // handed to the control unchanged
    std::int32_t Width;       // channel size at 96 DPI in the table
    std::int32_t Height;
    std::int32_t SpinRoom;    // a horizontal control's width includes the spin buttons
    std::int32_t EditBox;     // an edit box with spin buttons beside the channel
    std::int32_t Framed;      // a one-pixel black frame around the control
    const char* ChannelName;  // the theme's channel painting; empty for plain styles
};

constexpr int kSliderStyleCount = 40;

extern const std::array<SliderStyle, kSliderStyleCount> SliderStyleTable;

// Layout metrics of the control, computed in the start-up step that reads the
// screen, together with the system's vertical scroll-bar width.
struct SliderLayoutMetrics
{
    ScreenDpiValues dpi;
    int editBoxWidth = 35;    // right of a horizontal channel
    int editBoxHeight = 16;   // below a vertical channel
    int editBoxTop = 5;       // below the top of a horizontal channel
    int editBoxBottom = 24;   // also the height of the spin buttons
    int verticalScrollBarWidth = 0;

    static SliderLayoutMetrics Compute(const ScreenDpiValues& dpi, int verticalScrollBarWidth);
};

struct SliderControlSize
{
    int width;
    int height;
};

// The row whose Id is `styleId` (row 0 when none is), with Width and Height
// scaled for the screen.
SliderStyle GetSliderStyle(int styleId, const ScreenDpiValues& dpi);

// The size of the whole control of a style: channel, edit box and spin
// buttons, and frame.
SliderControlSize GetSliderControlSize(int styleId, const SliderLayoutMetrics& metrics);
