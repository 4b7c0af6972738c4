#include "imaging/buffer/DIB.h"
#include "imaging/histogram/HistogramCounts.h"
#include "imaging/histogram/ImageHistogram.h"
#include "imaging/tests/DibTestSupport.h"
#include "platform/PackedDib.h"

#include <vector>

using ImageHistogramTest = DibFactoryTest;

TEST_F(ImageHistogramTest, BinsOfKnownPixels)
{
    std::vector<DWORD> r(65536), g(65536), b(65536), l(65536);

    CDIBPtr white = factory->GetDIB(1, 1, 24, 0, nullptr, nullptr, false, 0);
    std::memset(white->GetRow(0), 255, 3);
    ASSERT_TRUE(ComputeColorHistogram(white, r.data(), g.data(), b.data(), l.data()));
    EXPECT_EQ(r[255] + g[255] + b[255], 3u);
    EXPECT_EQ(l[(306 + 601 + 117) * 255 / 1024], 1u);

    CDIBPtr deep = factory->GetDIB(1, 1, 64, 0, nullptr, nullptr, false, 0);
    const WORD red[4] = {65535, 0, 0, 65535};
    std::memcpy(deep->GetRow(0), red, 8);
    ASSERT_TRUE(ComputeColorHistogram(deep, r.data(), g.data(), b.data(), l.data()));
    EXPECT_EQ(r[65535], 1u);
    EXPECT_EQ(l[299 * 65535 / 1000], 1u);  // 19594
    EXPECT_EQ(g[0], 1u);

    // A 1-bit image counts through its two palette entries.
    const RGBQUAD two[2] = {{10, 20, 30, 0}, {200, 100, 50, 0}};
    CDIBPtr bits = factory->GetDIB(9, 1, 1, 2, two, nullptr, false, 0);
    bits->GetRow(0)[0] = 0xF0;
    bits->GetRow(0)[1] = 0x80;
    ASSERT_TRUE(ComputeColorHistogram(bits, r.data(), g.data(), b.data(), nullptr));
    EXPECT_EQ(r[50], 5u);
    EXPECT_EQ(r[30], 4u);
    EXPECT_EQ(b[200], 5u);
}

TEST_F(ImageHistogramTest, RefusesGrey16AndCompressedRowsAsColour)
{
    CDIBPtr image = factory->GetDIB(2, 2, 24, 0, nullptr, nullptr, false, 0);
    std::vector<DWORD> l(256, 7);
    for (DWORD code : {BI_GREY16, DWORD{1}, DWORD{2}}) {
        image->GetHeader()->biCompression = code;
        EXPECT_FALSE(ComputeColorHistogram(image, nullptr, nullptr, nullptr, l.data())) << code;
        EXPECT_EQ(l[0], 7u) << "no array touched";
    }
    image->GetHeader()->biCompression = BI_RGB;
    EXPECT_TRUE(ComputeColorHistogram(image, nullptr, nullptr, nullptr, l.data()));
}

TEST_F(ImageHistogramTest, RecordLifecycle)
{
    ImageHistogram record(65536);
    EXPECT_EQ(record.valid, 1);
    record.counts[ImageHistogram::Red][0x1234] = 3;
    record.counts[ImageHistogram::Red][0x12FF] = 4;
    record.counts[ImageHistogram::Luminance][65535] = 9;
    record.ReduceTo256Bins();
    EXPECT_EQ(record.binCount, 256u);
    EXPECT_EQ(record.counts[ImageHistogram::Red][0x12], 7u);
    EXPECT_EQ(record.maxima[ImageHistogram::Red], 0u) << "the owner updates the maxima";
    record.UpdateMaxima();
    EXPECT_EQ(record.maxima[ImageHistogram::Red], 7u);
    EXPECT_EQ(record.maxima[ImageHistogram::Luminance], 9u);

    ImageHistogram copy;
    copy.image = factory->GetDIB(1, 1, 24, 0, nullptr, nullptr, false, 0);
    copy.Assign(record);
    EXPECT_TRUE(copy.IsEqual(record));
    EXPECT_EQ(copy.maxima[ImageHistogram::Red], 7u);
    EXPECT_TRUE(copy.image) << "the image is the owner's, not copied";
    copy.maxima[0] = 99;
    EXPECT_TRUE(copy.IsEqual(record)) << "maxima are not compared";
    copy.counts[ImageHistogram::Blue][3] = 1;
    EXPECT_FALSE(copy.IsEqual(record));

    ImageHistogram wide(65536);
    wide.counts[ImageHistogram::Green][5] = 1;
    wide.SetValid(false);
    EXPECT_EQ(wide.binCount, 256u);
    EXPECT_EQ(wide.valid, 0);
    EXPECT_EQ(wide.counts[ImageHistogram::Green].size(), 256u);
    EXPECT_EQ(wide.counts[ImageHistogram::Green][5], 0u);
}
