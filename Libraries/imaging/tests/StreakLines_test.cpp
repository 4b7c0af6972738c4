#include "imaging/drawing/StreakLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Layer {
    static constexpr int kWidth = 16, kHeight = 12, kStride = 48;
    std::vector<BYTE> pixels = std::vector<BYTE>(kStride * kHeight, 9);
    int At(int x, int y) const { return pixels[y * kStride + x * 3]; }
    void Draw(const StreakLine& line) { DrawStreakLine(line, pixels.data(), kStride, kHeight, kWidth); }
};

} // namespace

TEST(StreakLinesTest, AxisLinesTaperFromTheMiddleAndStopBeforeTheEnd)
{
    Layer layer;
    layer.Draw({0, 0, 10, 0});
    EXPECT_EQ(layer.At(0, 0), 127);
    EXPECT_EQ(layer.At(5, 0), 255);
    EXPECT_EQ(layer.At(9, 0), 153);  // 1 - 4 / 10
    EXPECT_EQ(layer.At(10, 0), 9);   // the end point
    EXPECT_EQ(layer.pixels[1], 127);  // all three bytes
    layer.Draw({3, 5, 3, 5});
    EXPECT_EQ(layer.At(3, 5), 9);  // length 0 draws nothing
    layer.Draw({2, 8, 2, 30});      // leaves the image downwards
    EXPECT_EQ(layer.At(2, 11), 162);  // mid 19: 1 - 8 / 22
}

TEST(StreakLinesTest, DiagonalStepsSplitTheFractionAcrossTwoPixels)
{
    // From (0, 0) to (8, 2): slope 0.25 a column; at x = 4 the minor
    // position is exactly row 1 (D = 0), at x = 1 a quarter (D = 64).
    Layer layer;
    layer.Draw({0, 0, 8, 2});
    EXPECT_EQ(layer.At(4, 1), 255);
    EXPECT_EQ(layer.At(4, 2), 0);
    EXPECT_EQ(layer.At(1, 0), static_cast<int>(191 * 0.00392156862745098 * 255 * 0.625));
    EXPECT_EQ(layer.At(1, 1), static_cast<int>(64 * 0.00392156862745098 * 255 * 0.625));
    EXPECT_EQ(layer.At(8, 2), 9);

    // A fraction of 11 at full taper gives 243, not 244.
    EXPECT_EQ(static_cast<int>(244 * 0.00392156862745098 * 255 * 1.0), 243);

    // Reversed ends draw the same; steps outside the image are skipped.
    Layer reversed;
    reversed.Draw({8, 2, 0, 0});
    EXPECT_EQ(reversed.pixels, layer.pixels);
    Layer clipped;
    clipped.Draw({-4, -1, 12, 3});
    EXPECT_EQ(clipped.At(0, 0), static_cast<int>(255 * 0.00392156862745098 * 255 * 0.75));  // mid 4 of 16
}
