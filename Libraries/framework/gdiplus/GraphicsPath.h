#pragma once
// A path of figures. Lines, arcs and Béziers added one after another join
// the open figure (a line runs from its last point to the new start);
// rectangles, ellipses and polygons are closed figures of their own. Arc
// angles are degrees clockwise from the x axis, measured to the point on
// the ellipse in that direction.
#include "framework/gdiplus/GdiplusTypes.h"
#include "framework/gdiplus/Matrix.h"

#include <QPainterPath>

namespace Gdiplus {

class Pen;

class GraphicsPath : public GdiplusBase {
public:
    explicit GraphicsPath(FillMode mode = FillModeAlternate);
    GraphicsPath* Clone() const { return new GraphicsPath(*this); }

    Status Reset();
    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();
    Status SetFillMode(FillMode mode);
    FillMode GetFillMode() const { return mode_; }

    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    Status AddLine(const PointF& a, const PointF& b) { return AddLine(a.X, a.Y, b.X, b.Y); }
    Status AddLine(INT x1, INT y1, INT x2, INT y2) { return AddLine(REAL(x1), REAL(y1), REAL(x2), REAL(y2)); }
    Status AddLines(const PointF* points, INT count);
    Status AddLines(const Point* points, INT count);
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep);
    Status AddArc(const RectF& r, REAL start, REAL sweep) { return AddArc(r.X, r.Y, r.Width, r.Height, start, sweep); }
    Status AddArc(INT x, INT y, INT width, INT height, REAL start, REAL sweep)
    {
        return AddArc(REAL(x), REAL(y), REAL(width), REAL(height), start, sweep);
    }
    Status AddArc(const Rect& r, REAL start, REAL sweep) { return AddArc(RectF(r), start, sweep); }
    Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    Status AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
    {
        return AddBezier(PointF(x1, y1), PointF(x2, y2), PointF(x3, y3), PointF(x4, y4));
    }
    // 3n + 1 points: a start and n segments of three.
    Status AddBeziers(const PointF* points, INT count);
    Status AddRectangle(const RectF& rect);
    Status AddRectangle(const Rect& rect) { return AddRectangle(RectF(rect)); }
    Status AddRectangles(const RectF* rects, INT count);
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
    Status AddEllipse(const RectF& r) { return AddEllipse(r.X, r.Y, r.Width, r.Height); }
    Status AddEllipse(const Rect& r) { return AddEllipse(RectF(r)); }
    Status AddEllipse(INT x, INT y, INT w, INT h) { return AddEllipse(REAL(x), REAL(y), REAL(w), REAL(h)); }
    Status AddPie(REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep);
    Status AddPolygon(const PointF* points, INT count);
    Status AddPolygon(const Point* points, INT count);
    Status AddPath(const GraphicsPath* path, BOOL connect);

    Status Transform(const Matrix* matrix);
    // The smallest rectangle round the path (transformed first; grown by
    // half the pen's width when a pen is given).
    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    Status GetBounds(Rect* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    INT GetPointCount() const;
    Status GetLastPoint(PointF* point) const;
    BOOL IsVisible(REAL x, REAL y) const;

    // The path with its fill rule, in world coordinates.
    QPainterPath Q() const;

private:
    // Starts the figure at p, or joins p to the open figure with a line.
    void Join(QPointF p);

    QPainterPath path_;
    FillMode mode_;
    bool figureOpen_ = false;
};

} // namespace Gdiplus
