#pragma once
// A colour ramp along a line, repeated beyond its ends (tiled) unless the
// wrap mode mirrors it. The ramp is two colours, a blend of intensity
// factors between them, or a preset list of colours at positions.
#include "framework/gdiplus/Brush.h"

namespace Gdiplus {

class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2);
    LinearGradientBrush(const Point& p1, const Point& p2, const Color& c1, const Color& c2);
    // Vertical: c1 along the top edge, c2 along the bottom; horizontal: left
    // to right; the diagonals corner to corner.
    LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, LinearGradientMode mode);
    LinearGradientBrush(const Rect& rect, const Color& c1, const Color& c2, LinearGradientMode mode);
    Brush* Clone() const override { return new LinearGradientBrush(*this); }

    Status SetLinearColors(const Color& c1, const Color& c2);
    Status GetLinearColors(Color* colors) const;
    // Intensity factors (0 = first colour, 1 = second) at positions 0..1;
    // the positions must start at 0, end at 1 and rise.
    Status SetBlend(const REAL* factors, const REAL* positions, INT count);
    // Colours at positions 0..1, under the same rule; replaces a blend.
    Status SetInterpolationColors(const Color* colors, const REAL* positions, INT count);
    INT GetInterpolationColorCount() const { return INT(preset_.size()); }
    // Clamp is not a wrap mode of a gradient: InvalidParameter.
    Status SetWrapMode(WrapMode mode);
    WrapMode GetWrapMode() const { return wrap_; }
    Status SetGammaCorrection(BOOL on);
    Status GetRectangle(RectF* rect) const;

    std::vector<QBrush> Layers() const override;

private:
    struct Stop {
        REAL position;
        Color color;
    };
    static bool ValidPositions(const REAL* positions, INT count);

    PointF start_;
    PointF end_;
    RectF rect_;
    Color c1_;
    Color c2_;
    std::vector<std::pair<REAL, REAL>> blend_; // position, factor
    std::vector<Stop> preset_;
    WrapMode wrap_ = WrapModeTile;
};

} // namespace Gdiplus
