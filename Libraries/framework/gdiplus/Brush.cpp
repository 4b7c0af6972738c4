#include "framework/gdiplus/Brush.h"

namespace Gdiplus {

QColor QColorOfArgb(ARGB argb)
{
    // QRgb is laid out as 0xAARRGGBB, as ARGB is.
    return QColor::fromRgba(argb);
}

Status SolidBrush::GetColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    *color = color_;
    return Ok;
}

Status SolidBrush::SetColor(const Color& color)
{
    color_ = color;
    return Ok;
}

} // namespace Gdiplus
