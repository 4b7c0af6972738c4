#include "framework/gdiplus/GraphicsPath.h"

#include "framework/gdiplus/Pen.h"

#include <cmath>

namespace Gdiplus {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The angle of the ellipse's parameter for the point seen in direction
// `degrees` from the centre; Qt's arcs take the parameter, counter-clockwise.
double ParameterOf(double degrees, double a, double b)
{
    const double r = degrees * kPi / 180.0;
    return std::atan2(a * std::sin(r), b * std::cos(r)) * 180.0 / kPi;
}

} // namespace

GraphicsPath::GraphicsPath(FillMode mode) : mode_(mode) {}

Status GraphicsPath::Reset()
{
    path_ = QPainterPath();
    figureOpen_ = false;
    mode_ = FillModeAlternate;
    return Ok;
}

Status GraphicsPath::StartFigure()
{
    figureOpen_ = false;
    return Ok;
}

Status GraphicsPath::CloseFigure()
{
    if (figureOpen_)
        path_.closeSubpath();
    figureOpen_ = false;
    return Ok;
}

Status GraphicsPath::CloseAllFigures()
{
    // Qt closes a figure only when asked; earlier figures that were left
    // open are closed by rebuilding them.
    QPainterPath closed;
    for (int i = 0; i < path_.elementCount(); ++i) {
        const QPainterPath::Element e = path_.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0)
                closed.closeSubpath();
            closed.moveTo(e);
        } else if (e.isLineTo()) {
            closed.lineTo(e);
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path_.elementAt(i + 1);
            const QPainterPath::Element end = path_.elementAt(i + 2);
            closed.cubicTo(e, c2, end);
            i += 2;
        }
    }
    if (!closed.isEmpty())
        closed.closeSubpath();
    path_ = closed;
    figureOpen_ = false;
    return Ok;
}

Status GraphicsPath::SetFillMode(FillMode mode)
{
    if (mode != FillModeAlternate && mode != FillModeWinding)
        return SetStatus(InvalidParameter);
    mode_ = mode;
    return Ok;
}

void GraphicsPath::Join(QPointF p)
{
    if (figureOpen_)
        path_.lineTo(p);
    else
        path_.moveTo(p);
    figureOpen_ = true;
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2)
{
    Join(QPointF(x1, y1));
    path_.lineTo(x2, y2);
    return Ok;
}

Status GraphicsPath::AddLines(const PointF* points, INT count)
{
    if (!points || count < 1)
        return SetStatus(InvalidParameter);
    Join(QPointF(points[0].X, points[0].Y));
    for (INT i = 1; i < count; ++i)
        path_.lineTo(points[i].X, points[i].Y);
    return Ok;
}

Status GraphicsPath::AddLines(const Point* points, INT count)
{
    if (!points || count < 1)
        return SetStatus(InvalidParameter);
    std::vector<PointF> f(points, points + count);
    return AddLines(f.data(), count);
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep)
{
    if (width <= 0 || height <= 0)
        return SetStatus(InvalidParameter);
    const QRectF box(x, y, width, height);
    const double a = width / 2.0, b = height / 2.0;
    const double clamped = std::clamp<double>(sweep, -360.0, 360.0);
    const double t0 = ParameterOf(start, a, b);
    double t1 = ParameterOf(start + clamped, a, b);
    if (std::fabs(clamped) >= 360.0) {
        t1 = t0 + clamped;
    } else {
        // Unwrap the end so that the arc turns the same way and about as
        // far as asked.
        while (t1 - t0 > clamped + 180.0)
            t1 -= 360.0;
        while (t1 - t0 < clamped - 180.0)
            t1 += 360.0;
    }
    QPainterPath arc;
    arc.arcMoveTo(box, -t0);
    Join(arc.currentPosition());
    path_.arcTo(box, -t0, -(t1 - t0));
    return Ok;
}

Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4)
{
    Join(QPointF(p1.X, p1.Y));
    path_.cubicTo(p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
    return Ok;
}

Status GraphicsPath::AddBeziers(const PointF* points, INT count)
{
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return SetStatus(InvalidParameter);
    Join(QPointF(points[0].X, points[0].Y));
    for (INT i = 1; i + 2 < count; i += 3)
        path_.cubicTo(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X, points[i + 2].Y);
    return Ok;
}

Status GraphicsPath::AddRectangle(const RectF& rect)
{
    if (rect.Width < 0 || rect.Height < 0)
        return SetStatus(InvalidParameter);
    path_.addRect(rect.X, rect.Y, rect.Width, rect.Height);
    figureOpen_ = false;
    return Ok;
}

Status GraphicsPath::AddRectangles(const RectF* rects, INT count)
{
    if (!rects || count < 1)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
        if (AddRectangle(rects[i]) != Ok)
            return InvalidParameter;
    return Ok;
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height)
{
    if (width < 0 || height < 0)
        return SetStatus(InvalidParameter);
    path_.addEllipse(QRectF(x, y, width, height));
    figureOpen_ = false;
    return Ok;
}

Status GraphicsPath::AddPie(REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep)
{
    if (width <= 0 || height <= 0)
        return SetStatus(InvalidParameter);
    figureOpen_ = false;
    path_.moveTo(x + width / 2, y + height / 2);
    figureOpen_ = true;
    AddArc(x, y, width, height, start, sweep);
    return CloseFigure();
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count)
{
    if (!points || count < 3)
        return SetStatus(InvalidParameter);
    path_.moveTo(points[0].X, points[0].Y);
    for (INT i = 1; i < count; ++i)
        path_.lineTo(points[i].X, points[i].Y);
    path_.closeSubpath();
    figureOpen_ = false;
    return Ok;
}

Status GraphicsPath::AddPolygon(const Point* points, INT count)
{
    if (!points || count < 3)
        return SetStatus(InvalidParameter);
    std::vector<PointF> f(points, points + count);
    return AddPolygon(f.data(), count);
}

Status GraphicsPath::AddPath(const GraphicsPath* path, BOOL connect)
{
    if (!path)
        return SetStatus(InvalidParameter);
    if (connect && figureOpen_ && path->path_.elementCount() > 0) {
        path_.connectPath(path->path_);
    } else {
        path_.addPath(path->path_);
    }
    figureOpen_ = path->figureOpen_;
    return Ok;
}

Status GraphicsPath::Transform(const Matrix* matrix)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    path_ = matrix->Q().map(path_);
    return Ok;
}

Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const Pen* pen) const
{
    if (!bounds)
        return SetStatus(InvalidParameter);
    const QPainterPath p = matrix ? matrix->Q().map(path_) : path_;
    QRectF r = p.controlPointRect().isEmpty() && p.elementCount() == 0 ? QRectF() : p.boundingRect();
    if (pen) {
        const double half = pen->GetWidth() / 2.0;
        r.adjust(-half, -half, half, half);
    }
    *bounds = RectF(REAL(r.x()), REAL(r.y()), REAL(r.width()), REAL(r.height()));
    return Ok;
}

Status GraphicsPath::GetBounds(Rect* bounds, const Matrix* matrix, const Pen* pen) const
{
    if (!bounds)
        return SetStatus(InvalidParameter);
    RectF f;
    const Status s = GetBounds(&f, matrix, pen);
    const INT l = INT(std::floor(f.X)), t = INT(std::floor(f.Y));
    *bounds = Rect(l, t, INT(std::ceil(f.GetRight())) - l, INT(std::ceil(f.GetBottom())) - t);
    return s;
}

INT GraphicsPath::GetPointCount() const
{
    return path_.elementCount();
}

Status GraphicsPath::GetLastPoint(PointF* point) const
{
    if (!point || path_.elementCount() == 0)
        return SetStatus(InvalidParameter);
    const QPointF p = path_.currentPosition();
    *point = PointF(REAL(p.x()), REAL(p.y()));
    return Ok;
}

BOOL GraphicsPath::IsVisible(REAL x, REAL y) const
{
    return Q().contains(QPointF(x, y));
}

QPainterPath GraphicsPath::Q() const
{
    QPainterPath p = path_;
    p.setFillRule(mode_ == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    return p;
}

} // namespace Gdiplus
