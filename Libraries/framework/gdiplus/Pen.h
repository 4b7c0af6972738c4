#pragma once
// A pen: a colour or a brush, a width in world units (0 draws one device
// pixel), a dash pattern in multiples of the width, joins and caps.
#include "framework/gdiplus/Brush.h"

#include <QPen>

#include <memory>
#include <vector>

namespace Gdiplus {

class Pen : public GdiplusBase {
public:
    Pen(const Color& color, REAL width = 1.0f);
    Pen(const Brush* brush, REAL width = 1.0f);
    Pen(const Pen& other);
    Pen& operator=(const Pen&) = delete;
    Pen* Clone() const { return new Pen(*this); }

    Status SetColor(const Color& color);
    Status GetColor(Color* color) const;
    Status SetBrush(const Brush* brush);
    Status SetWidth(REAL width);
    REAL GetWidth() const { return width_; }
    Status SetDashStyle(DashStyle style);
    DashStyle GetDashStyle() const { return dash_; }
    // Lengths of dashes and gaps in multiples of the width; none of them 0.
    Status SetDashPattern(const REAL* pattern, INT count);
    Status SetDashOffset(REAL offset);
    Status SetDashCap(DashCap cap);
    Status SetLineJoin(LineJoin join);
    LineJoin GetLineJoin() const { return join_; }
    Status SetMiterLimit(REAL limit);
    Status SetStartCap(LineCap cap);
    Status SetEndCap(LineCap cap);
    Status SetLineCap(LineCap start, LineCap end, DashCap dash);
    LineCap GetStartCap() const { return startCap_; }
    LineCap GetEndCap() const { return endCap_; }
    Status SetAlignment(PenAlignment alignment);
    PenAlignment GetAlignment() const { return alignment_; }

    // The Qt pen; `cosmetic` when the width draws one device pixel.
    QPen Q() const;

private:
    Color color_;
    std::unique_ptr<Brush> brush_;
    REAL width_;
    DashStyle dash_ = DashStyleSolid;
    std::vector<REAL> pattern_;
    REAL dashOffset_ = 0;
    LineJoin join_ = LineJoinMiter;
    REAL miterLimit_ = 10.0f;
    LineCap startCap_ = LineCapFlat;
    LineCap endCap_ = LineCapFlat;
    PenAlignment alignment_ = PenAlignmentCenter;
};

} // namespace Gdiplus
