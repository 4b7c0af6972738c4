#include "imagesource/image/Image.h"
#include "imagesource/tests/ImageTestSupport.h"
#include "imaging/buffer/DIB.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using image_test::ImageTest;
using image_test::WriteFile;

class ImageSteps : public ImageTest {
protected:
    void SetUp() override { StartHost({"IDE_ZvkStd"}); }

    std::shared_ptr<Image> Picture(const char* format, int width, int height)
    {
        const auto path = temp_.Path() / (std::string("steps.") + format);
        WriteFile(path, Encode(MakeFormatCode(format), width, height));
        return Image::CreateFromFile(path.wstring());
    }
};

bool SamePixels(const CDIB& a, const CDIB& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (LONG y = 0; y < std::abs(a.GetHeight()); ++y)
        for (LONG x = 0; x < a.GetWidth(); ++x) {
            BYTE pa[3], pb[3];
            a.GetPixel(x, y, pa);
            b.GetPixel(x, y, pb);
            if (std::memcmp(pa, pb, 3) != 0)
                return false;
        }
    return true;
}

// PNG rows come from the decoder top first; BMP rows from the host, bottom
// first. Either way the bands follow each other without gaps and the result
// equals a whole decode.
TEST_F(ImageSteps, RowsArriveInOrderAndMakeTheWholePicture)
{
    struct Case {
        const char* format;
        bool topFirst;
    };
    for (const Case c : {Case{"PNG", true}, Case{"BMP", false}, Case{"JPG", false}}) {
        SCOPED_TRACE(c.format);
        auto image = Picture(c.format, 11, 37);
        ASSERT_EQ(image->DecodeWithRequest(ImageDecodeRequest{}), 1);
        EXPECT_TRUE(image->IsDecoding());
        int expectedEdge = c.topFirst ? 0 : 37;
        int lastProgress = 0;
        std::vector<RECT> rects(4);
        while (!image->IsComplete()) {
            int count = 0;
            ASSERT_TRUE(image->DecodeStep(4, &count, rects.data()));
            ASSERT_GT(count, 0);
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(c.topFirst ? rects[i].top : rects[i].bottom, expectedEdge);
                expectedEdge = c.topFirst ? rects[i].bottom : rects[i].top;
            }
            EXPECT_GT(image->GetProgress(), lastProgress);
            lastProgress = image->GetProgress();
        }
        EXPECT_EQ(expectedEdge, c.topFirst ? 37 : 0);
        EXPECT_EQ(image->EndDecode(false), 1);
        EXPECT_FALSE(image->IsDecoding());
        EXPECT_TRUE(image->IsPageDecoded(0));
        const CDIBPtr stepped = image->GetPageDIB(0);

        auto whole = Picture(c.format, 11, 37);
        ASSERT_EQ(whole->Decode(0), 0);
        ASSERT_TRUE(stepped && whole->GetPageBestDIB(0));
        EXPECT_TRUE(SamePixels(*stepped, *whole->GetPageBestDIB(0)));
    }
}

TEST_F(ImageSteps, ADecodeCanBeEndedAfterAnyStep)
{
    for (int steps = 0; steps < 5; ++steps) {
        SCOPED_TRACE(steps);
        auto image = Picture("PNG", 8, 400);  // many more steps than are taken
        ASSERT_EQ(image->DecodeWithRequest(ImageDecodeRequest{}), 1);
        EXPECT_EQ(image->DecodeWithRequest(ImageDecodeRequest{}), 0);  // one decode at a time
        for (int i = 0; i < steps; ++i)
            ASSERT_TRUE(image->DecodeStep(1, nullptr, nullptr));
        EXPECT_EQ(image->EndDecode(true), 1);
        EXPECT_FALSE(image->IsPageDecoded(0));
        EXPECT_EQ(image->GetProgress(), 0);
        EXPECT_EQ(image->EndDecode(true), kImageNoDecoder);
        EXPECT_FALSE(image->DecodeStep(1, nullptr, nullptr));
        // The image is usable again at once.
        ASSERT_EQ(image->Decode(0), 0);
        EXPECT_TRUE(image->IsComplete());
    }
}

TEST_F(ImageSteps, AStepDecodeOfACorruptFileDoesNotStartOrFailsInAStep)
{
    std::vector<std::uint8_t> png = Encode(MakeFormatCode("PNG"), 30, 30);
    png.resize(png.size() / 2);
    const auto path = temp_.Path() / "cut.png";
    WriteFile(path, png);
    auto image = Image::CreateFromFile(path.wstring());
    if (image->DecodeWithRequest(ImageDecodeRequest{}) == 1) {
        bool ok = true;
        for (int i = 0; i < 100 && ok && !image->IsComplete(); ++i)
            ok = image->DecodeStep(1, nullptr, nullptr);
        EXPECT_FALSE(ok);
        EXPECT_LT(image->GetLastResult(), 0);
        image->EndDecode(true);
    }
    EXPECT_FALSE(image->IsPageDecoded(0));
    EXPECT_FALSE(image->IsDecoding());
}

}  // namespace
