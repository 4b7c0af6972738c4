#include "framework/gdiplus/LinearGradientBrush.h"

#include <QLinearGradient>

#include <cmath>

namespace Gdiplus {

namespace {

RectF BoundsOf(const PointF& a, const PointF& b)
{
    return RectF(std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y));
}

QColor Mix(const Color& a, const Color& b, REAL t)
{
    const auto lerp = [t](int x, int y) { return int(std::lround(x + (y - x) * double(t))); };
    return QColor(lerp(a.GetR(), b.GetR()), lerp(a.GetG(), b.GetG()), lerp(a.GetB(), b.GetB()), lerp(a.GetA(), b.GetA()));
}

} // namespace

LinearGradientBrush::LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2)
    : Brush(BrushTypeLinearGradient), start_(p1), end_(p2), rect_(BoundsOf(p1, p2)), c1_(c1), c2_(c2)
{
    if (p1.X == p2.X && p1.Y == p2.Y)
        SetStatus(OutOfMemory); // a gradient of no length, as the platform reports it
}

LinearGradientBrush::LinearGradientBrush(const Point& p1, const Point& p2, const Color& c1, const Color& c2)
    : LinearGradientBrush(PointF(p1), PointF(p2), c1, c2)
{
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, LinearGradientMode mode)
    : Brush(BrushTypeLinearGradient), rect_(rect), c1_(c1), c2_(c2)
{
    const REAL l = rect.X, t = rect.Y, r = rect.GetRight(), b = rect.GetBottom();
    switch (mode) {
    case LinearGradientModeHorizontal: start_ = PointF(l, t); end_ = PointF(r, t); break;
    case LinearGradientModeVertical: start_ = PointF(l, t); end_ = PointF(l, b); break;
    case LinearGradientModeForwardDiagonal: start_ = PointF(l, t); end_ = PointF(r, b); break;
    case LinearGradientModeBackwardDiagonal: start_ = PointF(r, t); end_ = PointF(l, b); break;
    default: SetStatus(InvalidParameter); break;
    }
    if (rect.Width <= 0 || rect.Height <= 0)
        SetStatus(OutOfMemory);
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& c1, const Color& c2, LinearGradientMode mode)
    : LinearGradientBrush(RectF(rect), c1, c2, mode)
{
}

Status LinearGradientBrush::SetLinearColors(const Color& c1, const Color& c2)
{
    c1_ = c1;
    c2_ = c2;
    return Ok;
}

Status LinearGradientBrush::GetLinearColors(Color* colors) const
{
    if (!colors)
        return SetStatus(InvalidParameter);
    colors[0] = c1_;
    colors[1] = c2_;
    return Ok;
}

bool LinearGradientBrush::ValidPositions(const REAL* positions, INT count)
{
    if (!positions || count < 2 || positions[0] != 0.0f || positions[count - 1] != 1.0f)
        return false;
    for (INT i = 1; i < count; ++i)
        if (!(positions[i] >= positions[i - 1]))
            return false;
    return true;
}

Status LinearGradientBrush::SetBlend(const REAL* factors, const REAL* positions, INT count)
{
    if (!factors || !ValidPositions(positions, count))
        return SetStatus(InvalidParameter);
    blend_.clear();
    for (INT i = 0; i < count; ++i)
        blend_.emplace_back(positions[i], std::clamp(factors[i], 0.0f, 1.0f));
    preset_.clear();
    return Ok;
}

Status LinearGradientBrush::SetInterpolationColors(const Color* colors, const REAL* positions, INT count)
{
    if (!colors || !ValidPositions(positions, count))
        return SetStatus(InvalidParameter);
    preset_.clear();
    for (INT i = 0; i < count; ++i)
        preset_.push_back({positions[i], colors[i]});
    blend_.clear();
    return Ok;
}

Status LinearGradientBrush::SetWrapMode(WrapMode mode)
{
    if (mode < WrapModeTile || mode > WrapModeTileFlipXY)
        return SetStatus(InvalidParameter);
    wrap_ = mode;
    return Ok;
}

Status LinearGradientBrush::SetGammaCorrection(BOOL)
{
    // Colours are mixed in the stored space; gamma-corrected mixing is a
    // refinement no caller's picture depends on.
    return Ok;
}

Status LinearGradientBrush::GetRectangle(RectF* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    *rect = rect_;
    return Ok;
}

std::vector<QBrush> LinearGradientBrush::Layers() const
{
    QLinearGradient gradient(QPointF(start_.X, start_.Y), QPointF(end_.X, end_.Y));
    if (!preset_.empty()) {
        for (const Stop& stop : preset_)
            gradient.setColorAt(stop.position, QColorOfArgb(stop.color.GetValue()));
    } else if (!blend_.empty()) {
        for (const auto& [position, factor] : blend_)
            gradient.setColorAt(position, Mix(c1_, c2_, factor));
    } else {
        gradient.setColorAt(0, QColorOfArgb(c1_.GetValue()));
        gradient.setColorAt(1, QColorOfArgb(c2_.GetValue()));
    }
    const bool flip = wrap_ == WrapModeTileFlipX || wrap_ == WrapModeTileFlipY || wrap_ == WrapModeTileFlipXY;
    gradient.setSpread(flip ? QGradient::ReflectSpread : QGradient::RepeatSpread);
    return {QBrush(gradient)};
}

} // namespace Gdiplus
