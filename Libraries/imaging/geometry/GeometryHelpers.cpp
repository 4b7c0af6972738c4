#include "imaging/geometry/GeometryHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

LONG RoundHalfToZero(double v) { return static_cast<LONG>(v + 0.5); }

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

} // namespace

double PointDistance(POINT p, POINT q)
{
    const double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

float DistanceF(PointF p, PointF q)
{
    const float dx = q.x - p.x, dy = q.y - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

double VectorLength(POINT v) { return std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y); }

bool IsWithinDistance(POINT p, POINT q, double r) { return r > PointDistance(p, q); }

bool IsNearRect(POINT p, const RECT& rect, int r)
{
    const long long dx = static_cast<long long>(p.x) - std::clamp(p.x, rect.left, std::max(rect.left, rect.right));
    const long long dy = static_cast<long long>(p.y) - std::clamp(p.y, rect.top, std::max(rect.top, rect.bottom));
    return dx * dx + dy * dy < static_cast<long long>(r) * r;
}

double AngleBetween(POINT p, POINT q)
{
    return std::atan2(static_cast<double>(q.y) - p.y, static_cast<double>(q.x) - p.x);
}

float AngleBetweenF(PointF p, PointF q) { return std::atan2(q.y - p.y, q.x - p.x); }

double SlopeAngle(PointD p, PointD q)
{
    const double dx = q.x - p.x, dy = q.y - p.y;
    return std::asin(dy / std::sqrt(dy * dy + dx * dx));
}

int ScaledDiagonal(int width, int height, double f)
{
    const double h = height, w = width;
    const int n = static_cast<int>(static_cast<int>(std::sqrt(h * h + w * w)) * f);
    return n < 2 ? 1 : n;
}

PointD PointAtAngle(PointD p, double angle, double distance)
{
    return PointD{p.x + std::cos(angle) * distance, p.y + std::sin(angle) * distance};
}

PointD ExtendPoint(PointD from, PointD to, double d)
{
    const double dx = to.x - from.x, dy = to.y - from.y;
    return PointAtAngle(from, std::atan2(dy, dx), std::sqrt(dx * dx + dy * dy) + d);
}

PointD RotatePointD(PointD p, double cx, double cy, double angle)
{
    const double dx = p.x - cx, dy = p.y - cy;
    const double a = std::atan2(dy, dx) + angle;
    const double r = std::sqrt(dx * dx + dy * dy);
    return PointD{cx + std::cos(a) * r, cy + std::sin(a) * r};
}

POINT RotatePointI(POINT p, double cx, double cy, double angle)
{
    const PointD r = RotatePointD(PointD{static_cast<double>(p.x), static_cast<double>(p.y)}, cx, cy, angle);
    return POINT{RoundHalfToZero(r.x), RoundHalfToZero(r.y)};
}

void ScalePoint(POINT* p, double sx, double sy)
{
    if (!p)
        return;
    p->x = RoundHalfToZero(p->x * sx);
    p->y = RoundHalfToZero(p->y * sy);
}

void ScaleRect(RECT* r, double sx, double sy)
{
    if (!r)
        return;
    r->left = RoundHalfToZero(r->left * sx);
    r->right = RoundHalfToZero(r->right * sx);
    r->top = RoundHalfToZero(r->top * sy);
    r->bottom = RoundHalfToZero(r->bottom * sy);
}

POINT MidpointI(POINT a, POINT b) { return POINT{a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2}; }

PointF MidpointF(PointF a, PointF b) { return PointF{(b.x - a.x) * 0.5f + a.x, (b.y - a.y) * 0.5f + a.y}; }

PointD MidpointD(PointD a, PointD b) { return PointD{(b.x - a.x) * 0.5 + a.x, (b.y - a.y) * 0.5 + a.y}; }

float LerpF(float a, float b, float t) { return (b - a) * t + a; }

bool IntersectLines(POINT a, POINT b, POINT c, POINT d, POINT* out)
{
    const double den = (static_cast<double>(d.x) - c.x) * (static_cast<double>(b.y) - a.y) -
                       (static_cast<double>(d.y) - c.y) * (static_cast<double>(b.x) - a.x);
    if (den == 0)
        return false;
    const double t = ((static_cast<double>(a.x) - c.x) * (static_cast<double>(d.y) - c.y) +
                      (static_cast<double>(c.y) - a.y) * (static_cast<double>(d.x) - c.x)) /
                     den;
    if (!(t != 0 && t != 1) || std::isnan(t))
        return false;
    if (out)
        *out = POINT{RoundHalfToZero(t * (static_cast<double>(b.x) - a.x) + a.x),
                     RoundHalfToZero(t * (static_cast<double>(b.y) - a.y) + a.y)};
    return true;
}

void IntersectRectInPlace(RECT* rect, LONG left, LONG right, LONG top, LONG bottom)
{
    rect->left = std::max(rect->left, left);
    rect->right = std::min(rect->right, right);
    rect->top = std::max(rect->top, top);
    rect->bottom = std::min(rect->bottom, bottom);
}

RECT BoundsOf4Points(const POINT* points)
{
    RECT r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < 4; ++i) {
        r.left = std::min(r.left, points[i].x);
        r.right = std::max(r.right, points[i].x);
        r.top = std::min(r.top, points[i].y);
        r.bottom = std::max(r.bottom, points[i].y);
    }
    return r;
}

bool IsAxisAligned(const POINT* points, int count)
{
    for (int i = 1; i < count; ++i) {
        const bool sameX = points[i].x == points[i - 1].x, sameY = points[i].y == points[i - 1].y;
        if (sameX == sameY)
            return false;
    }
    return true;
}

void DensifyPolyline(std::vector<POINT>& points)
{
    constexpr double kMaxStep = 1.4142135623730951;
    if (points.empty())
        return;
    std::vector<POINT> out;
    out.reserve(points.size());
    out.push_back(points[0]);
    for (SIZE_T i = 1; i < points.size(); ++i) {
        const POINT q = points[i];
        // The walk goes on from the last inserted point until q is near.
        for (POINT p = out.back(); PointDistance(p, q) > kMaxStep;) {
            const double d = PointDistance(p, q);
            const double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
            for (int k = 1; k <= d; ++k)
                out.push_back(POINT{p.x + static_cast<LONG>(k * dx / d), p.y + static_cast<LONG>(k * dy / d)});
            if (out.back().x == p.x && out.back().y == p.y)
                break;  // no progress: cannot happen for integer points, never loop
            p = out.back();
        }
        out.push_back(q);
    }
    points.swap(out);
}

void ComputeRegionOffsets(RegionOffsets& io, const RECT& region, const RECT& base, SIZE imageSize, SIZE passSize,
                          LONG maskImageWidth, SIZE maskSize, bool useSelection)
{
    io.scale = (maskSize.cx != 0 && maskImageWidth != 0) ? static_cast<double>(maskSize.cx) / maskImageWidth : 1.0;
    RECT clipped{};
    if (useSelection) {
        clipped = io.selection;
        IntersectRectInPlace(&clipped, 0, maskSize.cx - 1, 0, maskSize.cy - 1);
        io.selection = clipped;
    }
    if (!IsEmpty(region)) {
        io.region = region;
        if (imageSize.cx != passSize.cx || imageSize.cy != passSize.cy) {
            io.columnOffset = region.left - base.left;
            io.rowOffset = std::max<LONG>(base.bottom - region.bottom, 0);
            io.regionHeight = region.bottom - region.top;
            if (io.rowOffset + io.regionHeight > passSize.cy)
                io.regionHeight = passSize.cy - io.rowOffset;
            io.widthCounter += region.right - region.left;
            io.heightCounter += region.bottom - region.top;
        }
    }
    if (useSelection && !IsEmpty(clipped)) {
        io.maskX = clipped.left;
        io.maskY = maskSize.cy - clipped.bottom - 1;
    } else if (!IsEmpty(base)) {
        io.maskX = static_cast<LONG>(base.left * io.scale);
        io.maskY = std::max<LONG>(maskSize.cy - static_cast<LONG>(base.bottom * io.scale) - 1, 0);
    }
}
