#include "imaging/filters/resample/ThumbnailResize.h"

#include "imaging/buffer/DIB.h"
#include "imaging/filters/resample/BlockShrink.h"
#include "imaging/tests/DibTestSupport.h"

namespace {

CDIBPtr Rgb(CDIBFactory& factory, LONG w, LONG h)
{
    CDIBPtr dib = factory.GetDIB(w, h, 24, 0, nullptr, nullptr, false, 0);
    for (LONG y = 0; y < h; ++y) {
        std::memset(dib->GetRow(y), 0, dib->GetStride());
        for (LONG x = 0; x < w * 3; ++x)
            dib->GetRow(y)[x] = static_cast<BYTE>(x * 5 + y * 11);
    }
    return dib;
}

// The integer mean of channel c over a side x side block at (x, r).
int BlockMean(const CDIBPtr& dib, LONG x, LONG r, int side, int c)
{
    int sum = 0;
    for (LONG y = r; y < r + side; ++y)
        for (LONG i = x; i < x + side; ++i)
            sum += dib->GetRow(y)[i * 3 + c];
    return sum / (side * side);
}

} // namespace

TEST(BlockShrinkTest, SpanTables)
{
    EXPECT_EQ(BuildSpanTable(10, 4), (std::vector<INT>{2, 3, 2, 3, 1}));
    EXPECT_EQ(BuildSpanTable(7, 3), (std::vector<INT>{2, 2, 3, 1}));
    EXPECT_EQ(BuildSpanTable(8, 8), (std::vector<INT>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
    for (INT n : {1, 5, 640, 6000})
        for (INT m : {1, 3, 160}) {
            if (m > n)
                continue;
            const std::vector<INT> table = BuildSpanTable(n, m);
            INT sum = 0;
            for (INT k = 0; k < m; ++k)
                sum += table[static_cast<size_t>(k)];
            EXPECT_EQ(sum, n) << n << " over " << m;
        }
}

using ThumbnailResizeTest = DibFactoryTest;

TEST_F(ThumbnailResizeTest, BlocksFollowTheSpans)
{
    struct Case {
        LONG sw, sh, dw, dh;
        int side;
    } cases[] = {{10, 10, 4, 4, 2}, {16, 12, 8, 6, 2}, {64, 64, 8, 8, 8}, {100, 90, 10, 9, 8}, {40, 40, 10, 10, 4}};
    for (const Case& c : cases) {
        CDIBPtr source = Rgb(*factory, c.sw, c.sh);
        CDIBPtr result = factory->GetDIB(c.dw, c.dh, 24, 0, nullptr, nullptr, false, 0);
        ASSERT_TRUE(DownscaleTo24(source, result));
        const std::vector<INT> columns = BuildSpanTable(c.sw, c.dw);
        for (LONG i = 0; i < c.dh - 1; ++i) {
            LONG x = 0;
            for (LONG j = 0; j < c.dw; x += columns[static_cast<size_t>(j)], ++j)
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_EQ(result->GetRow(i)[j * 3 + ch],
                              BlockMean(source, x, static_cast<LONG>(i * (double(c.sh) / c.dh)), c.side, ch))
                        << c.sw << " " << i << "," << j;
        }
    }
}

TEST_F(ThumbnailResizeTest, SameSizeIsUnchangedAndLastRowsUseSmallerBlocks)
{
    CDIBPtr source = Rgb(*factory, 13, 9);
    CDIBPtr same = factory->GetDIB(13, 9, 24, 0, nullptr, nullptr, false, 0);
    ASSERT_TRUE(DownscaleTo24(source, same));
    EXPECT_TRUE(SameRows(source, same));

    // 17 rows to 2: the second result row starts at row 8, where an 8 x 8
    // block would need row 15 and still fits; 9 rows to 1 fits none past 8.
    CDIBPtr tall = Rgb(*factory, 16, 9);
    CDIBPtr two = factory->GetDIB(2, 2, 24, 0, nullptr, nullptr, false, 0);
    ASSERT_TRUE(DownscaleTo24(tall, two));
    // Row spans 4 and 5: the second row starts at row 4, where a 4 x 4 block
    // (rows 4 ... 7) still fits.
    EXPECT_EQ(two->GetRow(1)[0], BlockMean(tall, 0, 4, 4, 0));
    CDIBPtr edge = Rgb(*factory, 4, 5);
    CDIBPtr small = factory->GetDIB(2, 2, 24, 0, nullptr, nullptr, false, 0);
    ASSERT_TRUE(DownscaleTo24(edge, small));
    EXPECT_EQ(small->GetRow(1)[0], BlockMean(edge, 0, 2, 2, 0)) << "rows 2 and 3 of 5";
}

TEST_F(ThumbnailResizeTest, PathsByFormatAndDirection)
{
    CDIBPtr source = Rgb(*factory, 64, 48);
    CDIBPtr result;
    ASSERT_TRUE(ResizeWithResample(source, result, 32, 96, true));
    EXPECT_EQ(result->GetWidth(), 32);
    EXPECT_EQ(result->GetHeight(), 96);
    EXPECT_EQ(result->GetBitCount(), 24);
    ASSERT_TRUE(ResizeWithResample(source, result, 128, 96, true));
    EXPECT_EQ(result->GetWidth(), 128);

    CDIBPtr grey = factory->CreateGrey8(40, 40, nullptr);
    for (LONG y = 0; y < 40; ++y)
        std::memset(grey->GetRow(y), 77, 40);
    ASSERT_TRUE(ResizeWithResample(grey, result, 10, 10, false));
    EXPECT_EQ(result->GetPixelFormat(), PixelFormatGrey8);
    EXPECT_EQ(result->GetRow(5)[5], 77);
    ASSERT_TRUE(ResizeWithResample(grey, result, 10, 10, true));
    EXPECT_EQ(result->GetBitCount(), 24);
    EXPECT_EQ(result->GetRow(5)[5 * 3 + 1], 77);

    CDIBPtr rgba = factory->GetDIB(20, 20, 32, 0, nullptr, nullptr, false, 0);
    for (LONG y = 0; y < 20; ++y)
        std::memset(rgba->GetRow(y), 90, rgba->GetStride());
    ASSERT_TRUE(ResizeWithResample(rgba, result, 7, 7, true));
    EXPECT_EQ(result->GetPixelFormat(), PixelFormatRGBA32);
    EXPECT_EQ(result->GetRow(3)[3 * 4 + 3], 90) << "alpha kept";

    CDIBPtr deep = factory->GetDIB(8, 8, 64, 0, nullptr, nullptr, false, 0);
    for (LONG y = 0; y < 8; ++y) {
        WORD* p = reinterpret_cast<WORD*>(deep->GetRow(y));
        for (LONG x = 0; x < 8; ++x) {
            p[x * 4] = 0x1234; p[x * 4 + 1] = 0x5678; p[x * 4 + 2] = 0x9ABC; p[x * 4 + 3] = 0xFFFF;
        }
    }
    ASSERT_TRUE(ResizeWithResample(deep, result, 4, 4, true));
    EXPECT_EQ(result->GetRow(1)[0], 0x9A) << "blue from the high byte";
    EXPECT_EQ(result->GetRow(1)[2], 0x12) << "red";

    CDIBPtr wrong = factory->GetDIB(4, 4, 32, 0, nullptr, nullptr, false, 0);
    EXPECT_FALSE(DownscaleTo24(source, wrong));
    EXPECT_FALSE(DownscaleTo24(CDIBPtr(), result));
    EXPECT_FALSE(DownscaleGrey8(source, grey));
    EXPECT_FALSE(ResizeWithResample(CDIBPtr(), result, 4, 4, true));
    EXPECT_FALSE(ResizeWithResample(source, result, 0, 4, true));
}

TEST_F(ThumbnailResizeTest, OneBitSourcesAverageAtLeastTwoByTwo)
{
    RGBQUAD table[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    CDIBPtr bits = factory->GetDIB(8, 3, 1, 2, table, nullptr, false, 0);
    for (LONG y = 0; y < 3; ++y)
        bits->GetRow(y)[0] = 0xAA;  // 1 0 1 0 ...
    CDIBPtr result = factory->GetDIB(6, 3, 24, 0, nullptr, nullptr, false, 0);
    ASSERT_TRUE(DownscaleTo24(bits, result));
    EXPECT_EQ(result->GetRow(0)[0], 127) << "a 2 x 2 mean though the spans are 1";
    EXPECT_EQ(result->GetRow(2)[0], 255) << "the last source row takes its single pixel";
}
