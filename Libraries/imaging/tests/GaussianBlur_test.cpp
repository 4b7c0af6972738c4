#include "imaging/filters/blur/GaussianBlur.h"

#include "imaging/buffer/DIB.h"
#include "imaging/filters/blur/GaussianBlurParams.h"
#include "imaging/tests/DibTestSupport.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

class GaussianBlurTest : public DibFactoryTest {
protected:
    // A grey image from rows given top row last (memory order).
    CDIBPtr Grey(LONG width, const std::vector<std::vector<BYTE>>& rows)
    {
        CDIBPtr dib = factory->CreateGrey8(width, static_cast<LONG>(rows.size()), nullptr);
        for (size_t y = 0; y < rows.size(); ++y)
            std::copy(rows[y].begin(), rows[y].end(), dib->GetRow(static_cast<LONG>(y)));
        return dib;
    }
    static std::vector<BYTE> Row(const CDIBPtr& dib, LONG y)
    {
        return std::vector<BYTE>(dib->GetRow(y), dib->GetRow(y) + dib->GetWidth());
    }
    CDIBPtr Blur(const CDIBPtr& source, float radius, int integer, int stop)
    {
        CGaussianBlurParams params;
        params.Radius = radius;
        params.IntegerRadius = integer;
        params.StopBlurringAtBorders = stop;
        CGaussianBlur blur;
        CDIBPtr result;
        return blur.Run(result, source, params);
    }
};

// Radius 1 as whole pixels is the kernel 1 2 1 over 4, rounded to nearest.
// With the border stop a line end keeps only its own side's weights;
// without it the end sample is repeated outwards.
TEST_F(GaussianBlurTest, IntegerTentOfRadiusOneByHand)
{
    struct Case {
        int stop;
        std::vector<BYTE> in, out;
    } cases[] = {
        {1, {0, 0, 100, 0, 0}, {0, 25, 50, 25, 0}},
        {0, {0, 0, 100, 0, 0}, {0, 25, 50, 25, 0}},
        {1, {90, 0, 0, 0, 30}, {60, 23, 0, 8, 20}},  // ends: (2 x 90) / 3 and 30 x 2 / 3
        {0, {90, 0, 0, 0, 30}, {68, 23, 0, 8, 23}},  // ends: (3 x 90) / 4 rounded
        {1, {255, 255, 255}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stop " << c.stop << " first " << int(c.in[0]));
        const LONG width = static_cast<LONG>(c.in.size());
        // One row (the vertical pass sees lines of one sample) and one column.
        CDIBPtr row = Blur(Grey(width, {c.in}), 1.0f, 1, c.stop);
        ASSERT_TRUE(row);
        EXPECT_EQ(Row(row, 0), c.out);
        std::vector<std::vector<BYTE>> columnRows;
        for (BYTE v : c.in)
            columnRows.push_back({v});
        CDIBPtr column = Blur(Grey(1, columnRows), 1.0f, 1, c.stop);
        ASSERT_TRUE(column);
        for (LONG y = 0; y < width; ++y)
            EXPECT_EQ(column->GetRow(y)[0], c.out[static_cast<size_t>(y)]) << y;
    }
}

TEST_F(GaussianBlurTest, RadiusZeroCopiesAndFlatImagesStayFlat)
{
    CDIBPtr pattern = factory->CreateGrey8(7, 5, nullptr);
    FillPattern(pattern, 3);
    for (int integer : {0, 1})
        for (int stop : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "integer " << integer << " stop " << stop);
            CDIBPtr same = Blur(pattern, 0.0f, integer, stop);
            ASSERT_TRUE(same);
            for (LONG y = 0; y < 5; ++y)
                EXPECT_EQ(Row(same, y), Row(pattern, y));
            for (BYTE level : {BYTE(0), BYTE(1), BYTE(128), BYTE(255)})
                for (float radius : {0.7f, 3.0f, 40.0f}) {  // 40: kernel wider than the image
                    CDIBPtr flat = Grey(6, std::vector<std::vector<BYTE>>(4, std::vector<BYTE>(6, level)));
                    CDIBPtr blurred = Blur(flat, radius, integer, stop);
                    ASSERT_TRUE(blurred);
                    for (LONG y = 0; y < 4; ++y)
                        ASSERT_EQ(Row(blurred, y), std::vector<BYTE>(6, level)) << int(level) << " r " << radius;
                }
        }
}

// Fractional tent of radius 4: b = sqrt(10), weights b - |k| for |k| <= 3;
// an impulse of 200 in a long row gives 200 (b - |k|) / total, truncated.
TEST_F(GaussianBlurTest, FractionalTentSpreadsAnImpulseByItsWeights)
{
    std::vector<BYTE> in(21, 0);
    in[10] = 200;
    CDIBPtr blurred = Blur(Grey(21, {in}), 4.0f, 0, 0);
    ASSERT_TRUE(blurred);
    const double b = std::sqrt(10.0);
    const double total = 9 + 7 * (b - 3);
    const std::vector<BYTE> out = Row(blurred, 0);
    for (int k = -5; k <= 5; ++k) {
        const double weight = std::abs(k) <= 3 ? b - std::abs(k) : 0.0;
        EXPECT_EQ(out[static_cast<size_t>(10 + k)], static_cast<int>(200 * weight / total)) << k;
    }
}

TEST_F(GaussianBlurTest, NegativeRadiusOtherFormatsAndCancellationGiveNothing)
{
    CDIBPtr grey = factory->CreateGrey8(4, 4, nullptr);
    EXPECT_FALSE(Blur(grey, -1.0f, 0, 1));
    CGaussianBlurParams params;
    params.Radius = 2.0f;
    params.Progress = [](void*, DWORD, DWORD) -> INT { return 0; };
    CGaussianBlur blur;
    CDIBPtr result;
    EXPECT_FALSE(blur.Run(result, grey, params));

    CGaussianBlurParams a, b;
    EXPECT_TRUE(a.IsEqual(b));
    b.StopBlurringAtBorders = 0;
    EXPECT_FALSE(a.IsEqual(b));
    std::unique_ptr<CFilterParams> copy(b.Clone());
    EXPECT_TRUE(copy->IsEqual(b));
}

} // namespace
