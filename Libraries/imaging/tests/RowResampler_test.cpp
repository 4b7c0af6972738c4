#include "imaging/pixels/RowResampler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

BYTE Sample(LONG x, LONG y, int c)
{
    return static_cast<BYTE>((x * 53 + y * 31 + c * 97) % 256);
}

// Every output pixel is the rounded mean of the source pixels that fall on
// it, and each output row is handed out as soon as its last source row is in.
TEST(RowResampler, OutputPixelsAreTheMeansOfTheirSourceAreas)
{
    struct Case {
        LONG sourceWidth, sourceHeight, width, height;
        int bytes;
    };
    const Case cases[] = {{6, 6, 3, 2, 3}, {7, 5, 3, 2, 4}, {5, 9, 5, 9, 1}, {10, 3, 1, 1, 3}, {13, 11, 4, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceWidth << "x" << c.sourceHeight << " -> " << c.width << "x"
                                        << c.height << " x" << c.bytes);
        RowResampler resampler;
        ASSERT_TRUE(resampler.Init(c.sourceWidth, c.sourceHeight, c.width, c.height, c.bytes));
        std::vector<BYTE> row(static_cast<std::size_t>(c.sourceWidth) * c.bytes);
        std::vector<BYTE> out(static_cast<std::size_t>(c.width) * c.bytes);
        LONG rowsOut = 0;
        for (LONG y = 0; y < c.sourceHeight; ++y) {
            for (LONG x = 0; x < c.sourceWidth; ++x)
                for (int ch = 0; ch < c.bytes; ++ch)
                    row[static_cast<std::size_t>(x) * c.bytes + ch] = Sample(x, y, ch);
            const bool ready = resampler.AddRow(row.data());
            const LONG lastSourceRow = ((rowsOut + 1) * c.sourceHeight) / c.height - 1;
            ASSERT_EQ(ready, y == lastSourceRow);
            if (!ready)
                continue;
            resampler.TakeRow(out.data());
            const LONG y0 = rowsOut * c.sourceHeight / c.height;
            for (LONG ox = 0; ox < c.width; ++ox) {
                const LONG x0 = ox * c.sourceWidth / c.width;
                const LONG x1 = (ox + 1) * c.sourceWidth / c.width;
                for (int ch = 0; ch < c.bytes; ++ch) {
                    unsigned sum = 0;
                    for (LONG sy = y0; sy <= y; ++sy)
                        for (LONG sx = x0; sx < x1; ++sx)
                            sum += Sample(sx, sy, ch);
                    const unsigned count = static_cast<unsigned>((x1 - x0) * (y - y0 + 1));
                    EXPECT_EQ(out[static_cast<std::size_t>(ox) * c.bytes + ch], (sum + count / 2) / count);
                }
            }
            ++rowsOut;
        }
        EXPECT_EQ(rowsOut, c.height);
        EXPECT_EQ(resampler.RowsOut(), c.height);
        EXPECT_FALSE(resampler.AddRow(row.data()));  // nothing after the last row
    }
}

TEST(RowResampler, RefusesEnlargingAndOtherPixelSizes)
{
    RowResampler resampler;
    EXPECT_FALSE(resampler.Init(4, 4, 5, 4, 3));
    EXPECT_FALSE(resampler.Init(4, 4, 4, 5, 3));
    EXPECT_FALSE(resampler.Init(4, 4, 2, 2, 2));
    EXPECT_FALSE(resampler.Init(0, 4, 2, 2, 3));
    EXPECT_TRUE(resampler.Init(4, 4, 2, 2, 3));
    const BYTE row[12] = {};
    ASSERT_FALSE(resampler.AddRow(row));
    ASSERT_TRUE(resampler.AddRow(row));
    EXPECT_FALSE(resampler.AddRow(row));  // the finished row has not been taken
}

}  // namespace
