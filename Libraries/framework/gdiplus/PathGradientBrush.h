#pragma once
// A gradient from a centre colour to the colour of a path's boundary. The
// colour follows the distance from the centre point relative to the path's
// bounding ellipse, which is exact for elliptical paths; outside the path
// the brush paints nothing.
#include "framework/gdiplus/Brush.h"
#include "framework/gdiplus/GraphicsPath.h"

namespace Gdiplus {

class PathGradientBrush : public Brush {
public:
    explicit PathGradientBrush(const GraphicsPath* path);
    PathGradientBrush(const PointF* points, INT count, WrapMode wrap = WrapModeClamp);
    Brush* Clone() const override { return new PathGradientBrush(*this); }

    Status SetCenterColor(const Color& color);
    Status GetCenterColor(Color* color) const;
    Status SetCenterPoint(const PointF& point);
    Status GetCenterPoint(PointF* point) const;
    // The first colour is used all round; `count` is set to the number
    // taken. More colours than the path has points is InvalidParameter.
    Status SetSurroundColors(const Color* colors, INT* count);
    INT GetPointCount() const { return path_.GetPointCount(); }

    std::vector<QBrush> Layers() const override;
    std::optional<QPainterPath> Bounds() const override { return path_.Q(); }

private:
    GraphicsPath path_;
    Color centre_ = Color(0xFFFFFFFF);
    Color surround_ = Color(0xFFFFFFFF);
    PointF centrePoint_;
};

} // namespace Gdiplus
