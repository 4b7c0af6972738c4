#include "imagesource/image/Image.h"
#include "imagesource/tests/ImageTestSupport.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/buffer/PixelFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

using image_test::ImageTest;

class ReplacedPages : public ImageTest {
protected:
    void SetUp() override { StartHost({"IDE_ZvkStd"}); }

    CDIBPtr MakeBuffer(LONG width, LONG height, int bits)
    {
        CDIBPtr dib = CDIBFactory::GetInstance()->GetDIB(width, height, bits, bits <= 8 ? 1 << bits : 0, nullptr,
                                                         nullptr, false, 0);
        for (LONG y = 0; y < height; ++y)
            for (std::size_t i = 0; i < dib->GetStride(); ++i)
                dib->GetRow(y)[i] = static_cast<BYTE>(y * 31 + i * 7);
        return dib;
    }
};

TEST_F(ReplacedPages, ABufferBecomesTheOnlyPageOfItsOwnFormat)
{
    struct Case {
        int bits;
        bool deep;
        int bitsPerSample, samples;
    };
    const Case cases[] = {{8, false, 8, 1}, {1, false, 1, 1}, {24, false, 8, 3}, {64, true, 8, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        Image image;
        ASSERT_TRUE(image.ReplacePageDIB(MakeBuffer(7, 5, c.bits)));
        EXPECT_EQ(image.GetFormatCode(), kFormatReplaced);
        EXPECT_EQ(image.GetPageCount(), 1);
        EXPECT_TRUE(image.ArePagesCounted());
        EXPECT_TRUE(image.IsPageDecoded(0));
        EXPECT_TRUE(image.IsPageSizeCurrent(0));
        EXPECT_EQ(image.GetPageWidth(0), 7);
        EXPECT_EQ(image.GetPageInfo(0)->info.bitsPerSample, static_cast<std::uint32_t>(c.bitsPerSample));
        EXPECT_EQ(image.GetPageInfo(0)->info.samplesPerPixel, static_cast<std::uint32_t>(c.samples));
        EXPECT_EQ(image.GetDecodedBitCount(0), c.bits);
        const CDIBPtr display = image.GetPageDIB(0);
        ASSERT_TRUE(display);
        // A deep buffer is kept and shown through its 24-bit form.
        EXPECT_EQ(static_cast<bool>(image.GetPageDeepDIB(0)), c.deep);
        EXPECT_EQ(display->GetBitCount(), c.deep ? 24 : c.bits);
        // Opening is not tried again for a replaced image.
        EXPECT_FALSE(image.EnsureOpen());
    }

    Image image;
    EXPECT_FALSE(image.ReplacePageDIB(CDIBPtr()));
    EXPECT_EQ(image.GetPageCount(), 0);
    const SIZE pageSize{700, 500};
    ASSERT_TRUE(image.ReplacePageDIB(MakeBuffer(7, 5, 24), &pageSize));
    EXPECT_EQ(image.GetPageWidth(0), 700);
    EXPECT_DOUBLE_EQ(image.GetPageScale(0), 0.01);
    EXPECT_FALSE(image.IsPageSizeCurrent(0));
}

TEST_F(ReplacedPages, AShallowBufferAlsoReplacesAnEarlierDeepOne)
{
    Image image;
    ASSERT_TRUE(image.ReplacePageDIB(MakeBuffer(4, 4, 64)));
    ASSERT_TRUE(image.ReplacePageDIB(MakeBuffer(3, 2, 8)));
    EXPECT_FALSE(image.GetPageDeepDIB(0));
    ASSERT_TRUE(image.GetPageBestDIB(0));
    EXPECT_EQ(image.GetPageBestDIB(0)->GetBitCount(), 8);
    EXPECT_EQ(image.GetPageBestDIB(0)->GetWidth(), 3);
}

TEST_F(ReplacedPages, TurningSwapsTheDecodedSizeAndAddsUpTheRotation)
{
    Image image;
    ASSERT_TRUE(image.ReplacePageDIB(MakeBuffer(6, 2, 24)));
    const CDIBPtr before = image.GetPageDIB(0);
    ASSERT_TRUE(image.RotatePage(90));
    EXPECT_EQ(image.GetDecodedWidth(0), 2);
    EXPECT_EQ(image.GetDecodedHeight(0), 6);
    EXPECT_EQ(image.GetPageDIB(0)->GetWidth(), 2);
    EXPECT_EQ(image.GetPageRotation(0), 90);
    // A turned page compares its decoded height with the page width.
    EXPECT_DOUBLE_EQ(image.GetPageScaleX(0), 1.0);
    EXPECT_DOUBLE_EQ(image.GetPageScaleY(0), 1.0);
    ASSERT_TRUE(image.RotatePage(90));
    EXPECT_EQ(image.GetDecodedWidth(0), 6);
    EXPECT_EQ(image.GetPageRotation(0), 180);
    ASSERT_TRUE(image.RotatePage(180));
    EXPECT_EQ(image.GetPageRotation(0), 0);
    // Four quarter turns bring back the same pixels.
    const CDIBPtr after = image.GetPageDIB(0);
    for (LONG y = 0; y < 2; ++y)
        EXPECT_EQ(std::memcmp(before->GetRow(y), after->GetRow(y), 18), 0);

    ASSERT_TRUE(image.RotatePage(-90));
    EXPECT_EQ(image.GetPageRotation(0), 270);
    EXPECT_FALSE(image.RotatePage(45));
    EXPECT_EQ(image.GetPageRotation(0), 270);

    Image empty;
    EXPECT_FALSE(empty.RotatePage(90));
}

TEST_F(ReplacedPages, ADisplayBufferIsMadeOnlyForAPageThatHasOnlyItsDeepOne)
{
    Image image;
    ASSERT_TRUE(image.ReplacePageDIB(MakeBuffer(5, 3, 64)));
    EXPECT_FALSE(image.EnsureDisplayDIB(0));  // already there
    image.FreePage(0);
    EXPECT_FALSE(image.EnsureDisplayDIB(0));  // nothing to show
    EXPECT_FALSE(image.EnsureDisplayDIB(4));  // no such page
}

}  // namespace
