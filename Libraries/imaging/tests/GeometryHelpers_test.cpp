#include "imaging/geometry/GeometryHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(GeometryHelpersTest, DistancesAndNearness)
{
    EXPECT_FALSE(IsWithinDistance({0, 0}, {3, 4}, 5));
    EXPECT_TRUE(IsWithinDistance({0, 0}, {3, 4}, 6));
    const RECT r{0, 0, 10, 10};
    EXPECT_TRUE(IsNearRect({5, 5}, r, 1));
    EXPECT_FALSE(IsNearRect({13, 14}, r, 5));
    EXPECT_TRUE(IsNearRect({13, 14}, r, 6));
    EXPECT_EQ(ScaledDiagonal(3, 4, 0.3), 1);
    EXPECT_EQ(ScaledDiagonal(30, 40, 0.3), 15);
    EXPECT_DOUBLE_EQ(VectorLength({3, 4}), 5.0);
    EXPECT_FLOAT_EQ(DistanceF({0, 0}, {3, 4}), 5.0f);
    EXPECT_NEAR(SlopeAngle({0, 0}, {-1, 1}), M_PI / 4, 1e-12);
    EXPECT_NEAR(AngleBetween({0, 0}, {-1, 1}), 3 * M_PI / 4, 1e-12);
}

TEST(GeometryHelpersTest, PointsRoundHalfTowardZero)
{
    const POINT mid = MidpointI({0, 0}, {-3, -3});
    EXPECT_EQ(mid.x, -1);
    EXPECT_EQ(mid.y, -1);
    POINT p{-3, 5};
    ScalePoint(&p, 0.5, 0.5);
    EXPECT_EQ(p.x, -1);
    EXPECT_EQ(p.y, 3);
    ScalePoint(nullptr, 2, 2);
    const POINT r = RotatePointI({10, 0}, 0, 0, M_PI / 2);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 10);
    const PointD e = ExtendPoint({0, 0}, {3, 4}, 5);
    EXPECT_NEAR(e.x, 6, 1e-12);
    EXPECT_NEAR(e.y, 8, 1e-12);
    RECT rect{-3, 1, 3, 5};
    ScaleRect(&rect, 0.5, 0.5);
    EXPECT_EQ(rect.left, -1);
    EXPECT_EQ(rect.right, 2);
    EXPECT_EQ(rect.bottom, 3);
}

TEST(GeometryHelpersTest, LinesRectanglesAndPolylines)
{
    POINT out{};
    EXPECT_FALSE(IntersectLines({0, 0}, {10, 0}, {0, 5}, {10, 5}, &out)) << "parallel";
    EXPECT_FALSE(IntersectLines({0, 0}, {10, 0}, {0, -5}, {0, 5}, &out)) << "crossing at a";
    EXPECT_FALSE(IntersectLines({0, 0}, {10, 0}, {10, -5}, {10, 5}, &out)) << "crossing at b";
    ASSERT_TRUE(IntersectLines({0, 0}, {10, 0}, {20, -5}, {20, 5}, &out)) << "beyond the segment";
    EXPECT_EQ(out.x, 20);
    EXPECT_EQ(out.y, 0);

    const POINT four[4] = {{3, 9}, {-1, 2}, {7, 4}, {0, 0}};
    const RECT bounds = BoundsOf4Points(four);
    EXPECT_EQ(bounds.left, -1);
    EXPECT_EQ(bounds.bottom, 9);
    const POINT square[5] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 0}};
    EXPECT_TRUE(IsAxisAligned(square, 5));
    const POINT repeated[2] = {{1, 1}, {1, 1}};
    EXPECT_FALSE(IsAxisAligned(repeated, 2));
    const POINT diagonal[2] = {{0, 0}, {1, 1}};
    EXPECT_FALSE(IsAxisAligned(diagonal, 2));

    std::vector<POINT> line = {{0, 0}, {4, 0}};
    DensifyPolyline(line);
    const std::vector<LONG> xs = {0, 1, 2, 3, 4, 4};
    ASSERT_EQ(line.size(), xs.size());
    for (SIZE_T i = 0; i < xs.size(); ++i)
        EXPECT_EQ(line[i].x, xs[i]);
    std::vector<POINT> step = {{0, 0}, {1, 1}};
    DensifyPolyline(step);
    EXPECT_EQ(step.size(), 2u);
    std::vector<POINT> stroke = {{0, 0}, {7, 3}, {-5, 20}};
    DensifyPolyline(stroke);
    for (SIZE_T i = 1; i < stroke.size(); ++i)
        EXPECT_LE(PointDistance(stroke[i - 1], stroke[i]), std::sqrt(2.0) + 1e-9) << i;
}

TEST(GeometryHelpersTest, RegionOffsetsOfAPassOverASelection)
{
    RegionOffsets io;
    io.selection = RECT{-5, 2, 500, 40};
    io.widthCounter = 1;
    ComputeRegionOffsets(io, RECT{10, 20, 60, 120}, RECT{0, 0, 100, 100}, SIZE{200, 200}, SIZE{100, 50}, 200,
                         SIZE{100, 100}, true);
    EXPECT_DOUBLE_EQ(io.scale, 0.5);
    EXPECT_EQ(io.selection.left, 0);
    EXPECT_EQ(io.selection.right, 99);
    EXPECT_EQ(io.columnOffset, 10);
    EXPECT_EQ(io.rowOffset, 0);
    EXPECT_EQ(io.regionHeight, 50) << "cut to the pass copy";
    EXPECT_EQ(io.widthCounter, 51);
    EXPECT_EQ(io.maskX, 0);
    EXPECT_EQ(io.maskY, 100 - 40 - 1);

    RegionOffsets plain;
    ComputeRegionOffsets(plain, RECT{}, RECT{10, 0, 50, 60}, SIZE{100, 100}, SIZE{100, 100}, 0, SIZE{0, 80}, false);
    EXPECT_EQ(plain.maskX, 10);
    EXPECT_EQ(plain.maskY, 80 - 60 - 1);
}
