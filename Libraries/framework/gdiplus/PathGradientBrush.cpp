#include "framework/gdiplus/PathGradientBrush.h"

#include <QRadialGradient>

namespace Gdiplus {

namespace {

PointF CentreOf(const GraphicsPath& path)
{
    RectF bounds;
    path.GetBounds(&bounds);
    return PointF(bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2);
}

} // namespace

PathGradientBrush::PathGradientBrush(const GraphicsPath* path) : Brush(BrushTypePathGradient)
{
    if (!path || path->GetPointCount() < 2) {
        SetStatus(OutOfMemory);
        return;
    }
    path_ = *path;
    centrePoint_ = CentreOf(path_);
}

PathGradientBrush::PathGradientBrush(const PointF* points, INT count, WrapMode) : Brush(BrushTypePathGradient)
{
    if (!points || count < 2) {
        SetStatus(OutOfMemory);
        return;
    }
    if (count == 2)
        path_.AddLines(points, count);
    else
        path_.AddPolygon(points, count);
    centrePoint_ = CentreOf(path_);
}

Status PathGradientBrush::SetCenterColor(const Color& color)
{
    centre_ = color;
    return Ok;
}

Status PathGradientBrush::GetCenterColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    *color = centre_;
    return Ok;
}

Status PathGradientBrush::SetCenterPoint(const PointF& point)
{
    centrePoint_ = point;
    return Ok;
}

Status PathGradientBrush::GetCenterPoint(PointF* point) const
{
    if (!point)
        return SetStatus(InvalidParameter);
    *point = centrePoint_;
    return Ok;
}

Status PathGradientBrush::SetSurroundColors(const Color* colors, INT* count)
{
    if (!colors || !count || *count < 1 || *count > GetPointCount())
        return SetStatus(InvalidParameter);
    surround_ = colors[0];
    return Ok;
}

std::vector<QBrush> PathGradientBrush::Layers() const
{
    RectF bounds;
    path_.GetBounds(&bounds);
    // A unit circle stretched over the bounds: the ramp reaches the
    // surround colour on the bounding ellipse.
    QRadialGradient gradient(QPointF(0, 0), 1.0);
    gradient.setColorAt(0, QColorOfArgb(centre_.GetValue()));
    gradient.setColorAt(1, QColorOfArgb(surround_.GetValue()));
    gradient.setSpread(QGradient::PadSpread);
    QBrush brush(gradient);
    const double rx = std::max(bounds.Width / 2.0, 1e-3), ry = std::max(bounds.Height / 2.0, 1e-3);
    brush.setTransform(QTransform::fromScale(rx, ry) * QTransform::fromTranslate(centrePoint_.X, centrePoint_.Y));
    return {brush};
}

} // namespace Gdiplus
