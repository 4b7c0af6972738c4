#include "ImagingUiTestSupport.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/PixelFormat.h"
#include "imagingui/operations/EllipseMask.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class EllipseMaskTest : public FactoryTest {};

// Where a pixel (column x, memory row y) lies against the ellipse whose
// long axis runs from p to q and whose width across is `width`: below 1
// inside, above 1 outside.
double EllipseRadius(POINT p, POINT q, double width, double x, double y)
{
    const double cx = (p.x + q.x) / 2, cy = (p.y + q.y) / 2;
    const double length = std::hypot(q.x - p.x, q.y - p.y);
    const double ux = (q.x - p.x) / length, uy = (q.y - p.y) / length;
    const double along = ((x - cx) * ux + (y - cy) * uy) / (length / 2);
    const double across = (-(x - cx) * uy + (y - cy) * ux) / (width / 2);
    return std::hypot(along, across);
}

// Masks drawn hard (the least feather) against the ellipse computed here:
// well inside the mask value, well outside the background, and the area
// inside close to pi a b.
TEST_F(EllipseMaskTest, LiesAlongItsAxisInBufferCoordinates)
{
    struct Case {
        const char* name;
        POINT p, q;
        double width;
        bool invert;
    } cases[] = {
        {"upright", {30, 10}, {30, 50}, 20, false},
        {"level", {10, 24}, {54, 24}, 16, false},
        {"rising", {14, 12}, {46, 44}, 14, false},
        {"falling, inverted", {14, 46}, {46, 14}, 18, true},
    };
    const SIZE size{64, 60};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDIBPtr mask = MakeEllipseMask(size, c.p, c.q, c.width, c.invert, 0);
        ASSERT_TRUE(mask);
        ASSERT_EQ(mask->GetPixelFormat(), PixelFormatGrey8);
        ASSERT_EQ(mask->GetWidth(), size.cx);
        ASSERT_EQ(mask->GetHeight(), size.cy);
        const int inside = c.invert ? 255 : 0, outside = 255 - inside;
        int wrong = 0, covered = 0;
        for (LONG y = 0; y < size.cy; ++y)
            for (LONG x = 0; x < size.cx; ++x) {
                const int value = mask->GetRow(y)[x];
                const double r = EllipseRadius(c.p, c.q, c.width, x, y);
                if ((r < 0.75 && std::abs(value - inside) > 8) || (r > 1.25 && std::abs(value - outside) > 8))
                    ++wrong;
                covered += std::abs(value - outside) > 127;
            }
        EXPECT_EQ(wrong, 0);
        const double area = M_PI * std::hypot(c.q.x - c.p.x, c.q.y - c.p.y) / 2 * c.width / 2;
        EXPECT_NEAR(covered, area, area * 0.12);
    }
}

// A wide feather softens the edge: dark in the middle, mid-grey on the
// ellipse's edge, white far out.
TEST_F(EllipseMaskTest, FeatherSoftensTheEdge)
{
    const POINT p{32, 12}, q{32, 52};
    CDIBPtr mask = MakeEllipseMask(SIZE{64, 64}, p, q, 24, false, 60);
    ASSERT_TRUE(mask);
    const int centre = mask->GetRow(32)[32];
    const int edge = mask->GetRow(32)[32 + 12];
    const int far = mask->GetRow(32)[63];
    EXPECT_LT(centre, 40);
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 200);
    EXPECT_GT(far, 215);
    // Hard masks have no such middle values on the edge.
    CDIBPtr hard = MakeEllipseMask(SIZE{64, 64}, p, q, 24, false, 0);
    ASSERT_TRUE(hard);
    EXPECT_EQ(hard->GetRow(32)[32 + 16], 255);
}

TEST_F(EllipseMaskTest, EmptySizeGivesNothingAndCancellationEmpties)
{
    EXPECT_FALSE(MakeEllipseMask(SIZE{0, 10}, POINT{1, 1}, POINT{5, 5}, 3, false, 10));
    auto cancel = [](void*, DWORD, DWORD) -> INT { return 0; };
    EXPECT_FALSE(MakeEllipseMask(SIZE{32, 32}, POINT{4, 4}, POINT{20, 20}, 6, false, 10, cancel, nullptr));
}

} // namespace
