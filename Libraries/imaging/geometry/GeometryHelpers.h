#pragma once
// Small functions on points, angles, rectangles and polylines shared by the
// edit tools, the develop pipeline and some filters. Where a result is
// rounded, "truncated (v + 0.5)" is meant: v + 0.5 converted toward zero,
// so negative values round toward zero from -0.5 down.
#include "platform/GeometryRecords.h"

#include <vector>

struct PointF {
    float x = 0;
    float y = 0;
};

struct PointD {
    double x = 0;
    double y = 0;
};

double PointDistance(POINT p, POINT q);
float DistanceF(PointF p, PointF q);
double VectorLength(POINT v);
// r > the distance, strictly.
bool IsWithinDistance(POINT p, POINT q, double r);
// The squared distance from p to the rectangle (0 inside) below r squared.
bool IsNearRect(POINT p, const RECT& rect, int r);
double AngleBetween(POINT p, POINT q);
float AngleBetweenF(PointF p, PointF q);
// The angle of q - p from the horizontal, -pi/2 ... pi/2.
double SlopeAngle(PointD p, PointD q);
// truncated(truncated(diagonal) x f), at least 1 when below 2.
int ScaledDiagonal(int width, int height, double f);

PointD PointAtAngle(PointD p, double angle, double distance);
// The point on the ray from -> to at the distance between them plus d.
PointD ExtendPoint(PointD from, PointD to, double d);
PointD RotatePointD(PointD p, double cx, double cy, double angle);
POINT RotatePointI(POINT p, double cx, double cy, double angle);
// In place; nothing for null.
void ScalePoint(POINT* p, double sx, double sy);
void ScaleRect(RECT* r, double sx, double sy);
POINT MidpointI(POINT a, POINT b);
PointF MidpointF(PointF a, PointF b);
PointD MidpointD(PointD a, PointD b);
float LerpF(float a, float b, float t);

// Where the lines through a, b and c, d cross (points beyond the segments
// too); false for parallel lines and for a crossing exactly at a or b.
bool IntersectLines(POINT a, POINT b, POINT c, POINT d, POINT* out);
void IntersectRectInPlace(RECT* rect, LONG left, LONG right, LONG top, LONG bottom);
// Right and bottom inclusive.
RECT BoundsOf4Points(const POINT* points);
// Every step horizontal or vertical (a repeated point is neither).
bool IsAxisAligned(const POINT* points, int count);
// Inserts points so that consecutive points are at most one pixel apart
// diagonally (distance at most sqrt 2).
void DensifyPolyline(std::vector<POINT>& points);

// Layout of a filter pass over a region of interest with an optional
// selection mask.
struct RegionOffsets {
    RECT selection{};      // in: the selection; out: clipped to the mask
    RECT region{};         // out: the region when it is not empty
    LONG columnOffset = 0;
    LONG rowOffset = 0;
    LONG regionHeight = 0;
    LONG widthCounter = 0;   // in and out: running totals
    LONG heightCounter = 0;
    LONG maskX = 0;
    LONG maskY = 0;
    double scale = 1;
};
void ComputeRegionOffsets(RegionOffsets& io, const RECT& region, const RECT& base, SIZE imageSize, SIZE passSize,
                          LONG maskImageWidth, SIZE maskSize, bool useSelection);
