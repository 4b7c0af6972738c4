#include "app/tables/SliderStyleTable.h"

namespace {

constexpr SliderStyle Horizontal(std::int32_t id, std::int32_t width)
{
    return {id, 0, 0, width, 24, 1, 1, 1, ""};
}

constexpr SliderStyle Vertical(std::int32_t id, const char* channel, std::int32_t height = 85)
{
    return {id, 1, 0, 24, height, 0, 1, 0, channel};
}

} // namespace

// "LumWhite" (8) stands after "LumBlack" (12), and the last two rows hold 39
// and 38: dialogs address styles by number.
constinit const std::array<SliderStyle, kSliderStyleCount> SliderStyleTable = {{
    Horizontal(0, 170),
    Horizontal(1, 210),
    Horizontal(2, 210),
    Horizontal(3, 210),
    Horizontal(4, 210),
    Horizontal(5, 210),
    Horizontal(6, 210),
    Vertical(7, "VerticalGrey"),
    Vertical(9, "LumHighLight"),
    Vertical(10, "LumMidTone"),
    Vertical(11, "LumShadow"),
    Vertical(12, "LumBlack"),
    Vertical(8, "LumWhite"),
    Vertical(13, "RedSat"),
    Vertical(14, "OrangeSat"),
    Vertical(15, "YellowSat"),
    Vertical(16, "GreenSat"),
    Vertical(17, "AquaSat"),
    Vertical(18, "BlueSat"),
    Vertical(19, "PurpleSat"),
    Vertical(20, "MagentaSat"),
    Vertical(21, "RedBright"),
    Vertical(22, "OrangeBright"),
    Vertical(23, "YellowBright"),
    Vertical(24, "GreenBright"),
    Vertical(25, "AquaBright"),
    Vertical(26, "BlueBright"),
    Vertical(27, "PurpleBright"),
    Vertical(28, "MagentaBright"),
    Vertical(29, "RedHue"),
    Vertical(30, "OrangeHue"),
    Vertical(31, "YellowHue"),
    Vertical(32, "GreenHue"),
    Vertical(33, "AquaHue"),
    Vertical(34, "BlueHue"),
    Vertical(35, "PurpleHue"),
    Vertical(36, "MagentaHue"),
    Vertical(37, "HueTall", 220),
    Vertical(39, "VibranceTall", 220),
    Vertical(38, "SaturationTall", 220),
}};

SliderLayoutMetrics SliderLayoutMetrics::Compute(const ScreenDpiValues& dpi, int verticalScrollBarWidth)
{
    SliderLayoutMetrics metrics;
    metrics.dpi = dpi;
    metrics.editBoxWidth = dpi.ScaleX(35);
    metrics.editBoxHeight = dpi.ScaleY(16);
    metrics.editBoxTop = dpi.ScaleY(5);
    metrics.editBoxBottom = dpi.ScaleY(24);
    metrics.verticalScrollBarWidth = verticalScrollBarWidth;
    return metrics;
}

SliderStyle GetSliderStyle(int styleId, const ScreenDpiValues& dpi)
{
    // Every dialog passes a number of the table; anything else gets row 0,
    // scaled like any other row.
    SliderStyle style = SliderStyleTable[0];
    for (const SliderStyle& row : SliderStyleTable) {
        if (row.Id == styleId) {
            style = row;
            break;
        }
    }
    style.Width = dpi.ScaleX(style.Width);
    style.Height = dpi.ScaleY(style.Height);
    return style;
}

SliderControlSize GetSliderControlSize(int styleId, const SliderLayoutMetrics& metrics)
{
    const SliderStyle style = GetSliderStyle(styleId, metrics.dpi);
    SliderControlSize size{style.Width, style.Height};
    if (style.Vertical) {
        if (style.EditBox == 1)
            size.height += metrics.editBoxHeight;
        return size;
    }
    if (style.EditBox == 1)
        size.width += metrics.editBoxWidth;
    if (style.SpinRoom == 1)
        size.width += metrics.verticalScrollBarWidth;
    if (style.Framed == 1 && style.EditBox == 1)
        size.width += 1;
    return size;
}
