#include "framework/gdiplus/Pen.h"

namespace Gdiplus {

namespace {

bool ValidCap(LineCap cap)
{
    return (cap >= LineCapFlat && cap <= LineCapTriangle) || (cap >= LineCapNoAnchor && cap <= LineCapArrowAnchor);
}

// Qt has one cap for both ends: the start cap decides, a round or square
// anchor drawn as the cap of its shape.
Qt::PenCapStyle QCap(LineCap cap)
{
    switch (cap) {
    case LineCapRound:
    case LineCapRoundAnchor:
    case LineCapTriangle:
        return Qt::RoundCap;
    case LineCapSquare:
    case LineCapSquareAnchor:
    case LineCapDiamondAnchor:
        return Qt::SquareCap;
    default:
        return Qt::FlatCap;
    }
}

} // namespace

Pen::Pen(const Color& color, REAL width) : color_(color), width_(width)
{
    if (width < 0)
        SetStatus(InvalidParameter);
}

Pen::Pen(const Brush* brush, REAL width) : color_(Color::Black), width_(width)
{
    if (!brush || width < 0)
        SetStatus(InvalidParameter);
    else
        brush_.reset(brush->Clone());
}

Pen::Pen(const Pen& other)
    : GdiplusBase(other), color_(other.color_), brush_(other.brush_ ? other.brush_->Clone() : nullptr), width_(other.width_),
      dash_(other.dash_), pattern_(other.pattern_), dashOffset_(other.dashOffset_), join_(other.join_),
      miterLimit_(other.miterLimit_), startCap_(other.startCap_), endCap_(other.endCap_), alignment_(other.alignment_)
{
}

Status Pen::SetColor(const Color& color)
{
    color_ = color;
    brush_.reset();
    return Ok;
}

Status Pen::GetColor(Color* color) const
{
    if (!color || brush_)
        return SetStatus(InvalidParameter);
    *color = color_;
    return Ok;
}

Status Pen::SetBrush(const Brush* brush)
{
    if (!brush)
        return SetStatus(InvalidParameter);
    brush_.reset(brush->Clone());
    return Ok;
}

Status Pen::SetWidth(REAL width)
{
    if (width < 0)
        return SetStatus(InvalidParameter);
    width_ = width;
    return Ok;
}

Status Pen::SetDashStyle(DashStyle style)
{
    if (style < DashStyleSolid || style > DashStyleCustom)
        return SetStatus(InvalidParameter);
    dash_ = style;
    return Ok;
}

Status Pen::SetDashPattern(const REAL* pattern, INT count)
{
    if (!pattern || count <= 0)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
        if (!(pattern[i] > 0))
            return SetStatus(InvalidParameter);
    pattern_.assign(pattern, pattern + count);
    dash_ = DashStyleCustom;
    return Ok;
}

Status Pen::SetDashOffset(REAL offset)
{
    dashOffset_ = offset;
    return Ok;
}

Status Pen::SetDashCap(DashCap cap)
{
    if (cap != DashCapFlat && cap != DashCapRound && cap != DashCapTriangle)
        return SetStatus(InvalidParameter);
    return Ok;
}

Status Pen::SetLineJoin(LineJoin join)
{
    if (join < LineJoinMiter || join > LineJoinMiterClipped)
        return SetStatus(InvalidParameter);
    join_ = join;
    return Ok;
}

Status Pen::SetMiterLimit(REAL limit)
{
    miterLimit_ = std::max(limit, 1.0f);
    return Ok;
}

Status Pen::SetStartCap(LineCap cap)
{
    if (!ValidCap(cap))
        return SetStatus(InvalidParameter);
    startCap_ = cap;
    return Ok;
}

Status Pen::SetEndCap(LineCap cap)
{
    if (!ValidCap(cap))
        return SetStatus(InvalidParameter);
    endCap_ = cap;
    return Ok;
}

Status Pen::SetLineCap(LineCap start, LineCap end, DashCap dash)
{
    if (!ValidCap(start) || !ValidCap(end))
        return SetStatus(InvalidParameter);
    startCap_ = start;
    endCap_ = end;
    return SetDashCap(dash);
}

Status Pen::SetAlignment(PenAlignment alignment)
{
    if (alignment != PenAlignmentCenter && alignment != PenAlignmentInset)
        return SetStatus(InvalidParameter);
    alignment_ = alignment;
    return Ok;
}

QPen Pen::Q() const
{
    QPen pen;
    if (brush_) {
        const std::vector<QBrush> layers = brush_->Layers();
        pen.setBrush(layers.empty() ? QBrush() : layers.back());
    } else {
        pen.setColor(QColorOfArgb(color_.GetValue()));
    }
    pen.setWidthF(width_);
    pen.setCosmetic(width_ == 0);
    switch (join_) {
    case LineJoinBevel: pen.setJoinStyle(Qt::BevelJoin); break;
    case LineJoinRound: pen.setJoinStyle(Qt::RoundJoin); break;
    case LineJoinMiterClipped: pen.setJoinStyle(Qt::SvgMiterJoin); break;
    default: pen.setJoinStyle(Qt::MiterJoin); break;
    }
    pen.setMiterLimit(miterLimit_);
    pen.setCapStyle(QCap(startCap_));
    // Dash lengths are multiples of the width in both systems.
    switch (dash_) {
    case DashStyleDash: pen.setDashPattern({3, 1}); break;
    case DashStyleDot: pen.setDashPattern({1, 1}); break;
    case DashStyleDashDot: pen.setDashPattern({3, 1, 1, 1}); break;
    case DashStyleDashDotDot: pen.setDashPattern({3, 1, 1, 1, 1, 1}); break;
    case DashStyleCustom: {
        QList<qreal> pattern(pattern_.begin(), pattern_.end());
        if (pattern.size() % 2)
            pattern.append(pattern.back());
        if (!pattern.isEmpty())
            pen.setDashPattern(pattern);
        break;
    }
    default: break;
    }
    if (dash_ != DashStyleSolid)
        pen.setDashOffset(dashOffset_);
    return pen;
}

} // namespace Gdiplus
