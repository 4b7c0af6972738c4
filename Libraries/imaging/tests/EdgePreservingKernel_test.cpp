#include "imaging/filters/denoise/EdgePreservingKernel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A plane and the row pointers the kernel reads around row y.
struct Plane {
    int width, height;
    std::vector<BYTE> pixels;
    std::vector<const BYTE*> rowPointers;
    const BYTE* const* RowsAround(int y) { return rowPointers.data() + y; }
};

Plane MakePlane(int width, int height, BYTE value)
{
    Plane p{width, height, std::vector<BYTE>(static_cast<size_t>(width * height), value), {}};
    for (int y = 0; y < height; ++y)
        p.rowPointers.push_back(p.pixels.data() + y * width);
    return p;
}

std::vector<int> FullDisc(int radius)
{
    return std::vector<int>(static_cast<size_t>((2 * radius + 1) * (2 * radius + 1)), 1);
}

} // namespace

TEST(EdgePreservingKernelTest, CauchyTableValues)
{
    EdgePreservingKernel kernel(255);
    kernel.BuildCauchy(12, 1.0);
    EXPECT_EQ(kernel.DifferenceWeight(0), 2607u);  // truncated 8192 / pi
    EXPECT_GT(kernel.DifferenceWeight(255), 0u);   // small but not 0 at the far end
    EXPECT_LT(kernel.DifferenceWeight(255), kernel.DifferenceWeight(10));
    EXPECT_EQ(kernel.DifferenceWeight(-40), kernel.DifferenceWeight(40));
}

TEST(EdgePreservingKernelTest, FlatCornerAndEmptyNeighbourhoods)
{
    const int radius = 2;
    const auto disc = FullDisc(radius);
    Plane flat = MakePlane(6, 5, 77);
    EdgePreservingKernel cauchy(255);
    cauchy.BuildCauchy(12, 0.5);
    EdgePreservingKernel gaussian(255);
    gaussian.BuildGaussian(12, 2.718281828459045, 0.25, 2.0, radius);
    for (const EdgePreservingKernel* k : {&cauchy, &gaussian})
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(k->Filter8(flat.RowsAround(y), x, y, 6, 5, radius, disc.data()), 77);

    // The corner pixel sees only the quarter of the disc inside: a bright
    // pixel two columns away pulls it up, one outside the plane cannot.
    Plane corner = MakePlane(6, 5, 100);
    corner.pixels[2] = 110;
    const int lifted = cauchy.Filter8(corner.RowsAround(0), 0, 0, 6, 5, radius, disc.data());
    EXPECT_GT(lifted, 100);
    EXPECT_LT(lifted, 110);

    // Only the centre cell, and that switched off: no weight, the centre comes back.
    std::vector<int> none(disc.size(), 0);
    EXPECT_EQ(cauchy.Filter8(corner.RowsAround(0), 2, 0, 6, 5, radius, none.data()), 110);
    EdgePreservingKernel unbuilt(255);
    EXPECT_EQ(unbuilt.Filter8(corner.RowsAround(0), 2, 0, 6, 5, radius, disc.data()), 110);

    // 16-bit planes.
    std::vector<WORD> deep(30, 40000);
    std::vector<const WORD*> deepRows;
    for (int y = 0; y < 5; ++y)
        deepRows.push_back(deep.data() + y * 6);
    EdgePreservingKernel wide(65535);
    wide.BuildCauchy(12, 0.5);
    EXPECT_EQ(wide.Filter16(deepRows.data() + 2, 3, 2, 6, 5, radius, disc.data()), 40000);
}
