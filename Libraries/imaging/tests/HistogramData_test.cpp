#include "imaging/buffer/DIB.h"
#include "imaging/histogram/HistogramCounts.h"
#include "imaging/histogram/HistogramData.h"
#include "imaging/tests/DibTestSupport.h"

#include <vector>

using HistogramDataTest = DibFactoryTest;

TEST_F(HistogramDataTest, Grey8ImageFillsLuminanceOnly)
{
    CDIBPtr grey = factory->CreateGrey8(10, 10, nullptr);
    for (LONG y = 0; y < 10; ++y)
        std::memset(grey->GetRow(y), 77, grey->GetStride());
    CHistogramData data;
    ASSERT_TRUE(data.ComputeFromImage(grey));
    EXPECT_EQ(data.GetLuminanceCounts()[77], 100u);
    EXPECT_EQ(data.GetMaxCount(true, true, true, false), 0u);
    EXPECT_EQ(data.GetMaxCount(false, false, false, true), 100u);
    EXPECT_TRUE(data.IsGrey());
    EXPECT_TRUE(data.IsValid());
    EXPECT_EQ(data.GetTotal(), 100u);
}

TEST_F(HistogramDataTest, ColourImagesCountEveryChannel)
{
    // Two columns: pure red and white; odd width 3 for the pairing.
    CDIBPtr rgb = factory->GetDIB(3, 2, 24, 0, nullptr, nullptr, false, 0);
    for (LONG y = 0; y < 2; ++y) {
        BYTE* row = rgb->GetRow(y);
        const BYTE pixels[9] = {0, 0, 255, 255, 255, 255, 0, 0, 255};
        std::memcpy(row, pixels, 9);
    }
    std::vector<DWORD> r(256), g(256), b(256), l(256);
    ASSERT_TRUE(ComputeColorHistogram(rgb, r.data(), g.data(), b.data(), l.data()));
    EXPECT_EQ(r[255], 6u);
    EXPECT_EQ(g[0], 4u);
    EXPECT_EQ(b[255], 2u);
    EXPECT_EQ(l[76], 4u);
    EXPECT_EQ(l[255], 2u);
    std::vector<DWORD> grey(256);
    ASSERT_TRUE(ComputeGreyHistogram(rgb, grey.data()));
    EXPECT_EQ(grey[76], 4u);

    CHistogramData data;
    ASSERT_TRUE(data.ComputeFromImage(rgb));
    EXPECT_FALSE(data.IsGrey());
    double highlights = 0, shadows = 0;
    ASSERT_TRUE(data.GetClippingFractions(&highlights, &shadows));
    EXPECT_DOUBLE_EQ(highlights, (6 + 2 + 2) / 3.0 / 6);
    EXPECT_DOUBLE_EQ(shadows, (0 + 4 + 4) / 3.0 / 6);

    // Deep images fold 65536 levels into 256: 16-bit red 0x1234 in bin 0x12.
    CDIBPtr deep = factory->GetDIB(2, 2, 64, 0, nullptr, nullptr, false, 0);
    for (LONG y = 0; y < 2; ++y) {
        const WORD pixel[8] = {0x1234, 0x12FF, 0xFFFF, 0, 0x1300, 0, 0, 0};
        std::memcpy(deep->GetRow(y), pixel, 16);
    }
    ASSERT_TRUE(data.ComputeFromImage(deep));
    EXPECT_EQ(data.GetRedCounts()[0x12], 2u);
    EXPECT_EQ(data.GetRedCounts()[0x13], 2u);
    EXPECT_EQ(data.GetGreenCounts()[0x12], 2u);
    EXPECT_EQ(data.GetBlueCounts()[0xFF], 2u);
    EXPECT_EQ(data.GetSlot(0)->binCount, 256u);

    // 16-bit grey counts high bytes; an odd width skips the padding sample.
    CDIBPtr grey16 = factory->GetDIB(3, 2, 16, 0, nullptr, nullptr, true, 0);
    for (LONG y = 0; y < 2; ++y) {
        const WORD row[4] = {0x0100, 0x02FF, 0xFFFF, 0x0500};
        std::memcpy(grey16->GetRow(y), row, 8);
    }
    ASSERT_TRUE(data.ComputeFromImage(grey16));
    EXPECT_EQ(data.GetLuminanceCounts()[1], 2u);
    EXPECT_EQ(data.GetLuminanceCounts()[0xFF], 2u);
    EXPECT_EQ(data.GetLuminanceCounts()[5], 0u);

    EXPECT_FALSE(data.ComputeFromImage(factory->GetDIB(2, 2, 16, 0, nullptr, nullptr, false, 0)));
    EXPECT_FALSE(data.IsValid());
    EXPECT_FALSE(data.GetClippingFractions(&highlights, &shadows));
}

TEST_F(HistogramDataTest, RangeStatisticsAndPercentiles)
{
    std::vector<DWORD> counts(256, 0);
    counts[50] = 10;
    counts[200] = 10;
    CHistogramData data;
    ASSERT_TRUE(data.SetCounts(counts.data(), counts.data(), counts.data(), counts.data(), 256, 20));
    // The running sum must exceed half: the brighter level from the dark end.
    EXPECT_EQ(data.GetPercentileBin(3, 0.5, true), 200);
    EXPECT_EQ(data.GetPercentileBin(3, 0.5, false), 50);
    EXPECT_EQ(data.GetPercentileBin(3, 0.4, true), 50);

    DWORD below = 0, inside = 0, above = 0;
    double insidePercent = 0;
    int mean = 0, median = -1;
    data.GetRangeStatistics(0, 50, 50, nullptr, &below, &insidePercent, &inside, nullptr, &above, &mean, &median);
    EXPECT_EQ(below, 0u);
    EXPECT_EQ(inside, 10u);
    EXPECT_EQ(above, 10u);
    EXPECT_DOUBLE_EQ(insidePercent, 50.0);
    EXPECT_EQ(mean, 125);
    EXPECT_EQ(median, 50);
    // Both ends clamped to the bin count: nothing lies inside.
    data.GetRangeStatistics(0, 300, 400, nullptr, &below, nullptr, &inside, nullptr, &above, nullptr, nullptr);
    EXPECT_EQ(below, 20u);
    EXPECT_EQ(inside, 0u);

    // 1000 bins are refused and leave the slot empty.
    EXPECT_FALSE(data.SetCounts(counts.data(), counts.data(), counts.data(), counts.data(), 1000, 20));
    EXPECT_FALSE(data.IsValid());
    EXPECT_EQ(data.GetSlot(-1)->counts[0].size(), 256u);

    // Copies compare equal whatever their current slot.
    ASSERT_TRUE(data.SetCounts(counts.data(), counts.data(), counts.data(), counts.data(), 256, 20, 2));
    CHistogramData copy;
    copy = data;
    copy.SetCurrentSlot(2);
    EXPECT_TRUE(copy == data);
    copy.SetValid(2, false);
    EXPECT_FALSE(copy == data);
    EXPECT_EQ(data.GetSlot(3), nullptr);
}

TEST_F(HistogramDataTest, CountingStopsWhenCancelled)
{
    CDIBPtr rgb = factory->GetDIB(4, 4, 24, 0, nullptr, nullptr, false, 0);
    std::vector<DWORD> l(256);
    auto cancel = [](void*, DWORD, DWORD) -> INT { return 0; };
    EXPECT_FALSE(ComputeColorHistogram(rgb, nullptr, nullptr, nullptr, l.data(), cancel, nullptr));
    EXPECT_FALSE(ComputeGrey16Histogram(rgb->GetHeader(), rgb->GetPixels(), l.data()));
}
