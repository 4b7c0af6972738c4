#include "imagesource/image/Image.h"
#include "imagesource/tests/ImageTestSupport.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/PixelFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using image_test::ImageTest;
using image_test::WriteFile;

class DecodeRequests : public ImageTest {
protected:
    void SetUp() override { StartHost({"IDE_ZvkStd"}); }
    std::shared_ptr<Image> Picture(const char* name, const std::vector<std::uint8_t>& bytes)
    {
        const auto path = temp_.Path() / name;
        WriteFile(path, bytes);
        return Image::CreateFromFile(path.wstring());
    }
    static ImageDecodeRequest Request(int maxWidth, int maxHeight, std::uint32_t bits = 24, int dither = 1)
    {
        ImageDecodeRequest request;
        request.maxWidth = maxWidth;
        request.maxHeight = maxHeight;
        request.bitsPerPixel = bits;
        request.ditherMode = dither;
        return request;
    }
};

TEST_F(DecodeRequests, AWholeDecodeIsShrunkToTheFittedSizeAndDepth)
{
    struct Case {
        const char* format;
        int maxWidth, maxHeight;
        std::uint32_t bits;
        int dither;
        bool grey;
        int width, height, bitCount;
    };
    const Case cases[] = {
        {"BMP", 0, 0, 24, 1, false, 120, 90, 24},      // no limit: the page's own size
        {"BMP", 40, 40, 24, 1, false, 40, 30, 24},     // a small reduction
        {"BMP", 20, 0, 24, 1, false, 20, 15, 24},      // more than three times smaller
        {"JPG", 60, 60, 24, 1, false, 60, 45, 24},    // the decoder's scaling, then the host's
        {"PNG", 0, 0, 8, 0, false, 120, 90, 8},
        {"PNG", 0, 0, 8, 2, false, 120, 90, 8},
        {"PNG", 0, 0, 8, 3, false, 120, 90, 8},
        {"PNG", 0, 0, 16, 1, false, 120, 90, 16},
        {"PNG", 30, 30, 8, 1, true, 30, 23, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.maxWidth << "x" << c.maxHeight << " bits " << c.bits
                                        << " dither " << c.dither);
        auto image = Picture((std::string("request.") + c.format).c_str(), Encode(MakeFormatCode(c.format), 120, 90));
        ImageDecodeRequest request = Request(c.maxWidth, c.maxHeight, c.bits, c.dither);
        request.grey = c.grey ? 1 : 0;
        ASSERT_TRUE(image->Decode(request));
        const CDIBPtr dib = image->GetPageBestDIB(-1);
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib->GetWidth(), c.width);
        EXPECT_EQ(std::abs(dib->GetHeight()), c.height);
        EXPECT_EQ(dib->GetBitCount(), c.bitCount);
        if (c.grey) {
            EXPECT_EQ(dib->GetPixelFormat(), PixelFormatGrey8);
        }
        EXPECT_EQ(image->GetDecodedWidth(-1), c.width);
        EXPECT_EQ(image->IsPageSizeCurrent(-1), c.width == 120);
        EXPECT_DOUBLE_EQ(image->GetPageScaleX(-1), c.width / 120.0);
        EXPECT_TRUE(image->IsComplete());
    }
}

TEST_F(DecodeRequests, GammaBrightensTheMiddleTones)
{
    auto plain = Picture("plain.bmp", Encode(MakeFormatCode("BMP"), 16, 16));
    auto bright = Picture("bright.bmp", Encode(MakeFormatCode("BMP"), 16, 16));
    ImageDecodeRequest request;
    ASSERT_TRUE(plain->Decode(request));
    request.gamma = 2.2;
    ASSERT_TRUE(bright->Decode(request));
    long sumPlain = 0;
    long sumBright = 0;
    for (LONG x = 0; x < 16; ++x) {
        BYTE a[3];
        BYTE b[3];
        plain->GetPageDIB(0)->GetPixel(x, 5, a);
        bright->GetPageDIB(0)->GetPixel(x, 5, b);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(b[i], a[i]);
            sumPlain += a[i];
            sumBright += b[i];
        }
    }
    EXPECT_GT(sumBright, sumPlain);

    // Rows the decoder delivers get the same gamma on the way.
    const std::vector<std::uint8_t> png = Encode(MakeFormatCode("PNG"), 16, 16);
    auto whole = Picture("gamma.png", png);
    ASSERT_TRUE(whole->Decode(request));
    auto stepped = Picture("gammasteps.png", png);
    ASSERT_EQ(stepped->DecodeWithRequest(request), 1);
    for (int i = 0; i < 100 && !stepped->IsComplete(); ++i)
        ASSERT_TRUE(stepped->DecodeStep(1, nullptr, nullptr));
    stepped->EndDecode(false);
    ASSERT_TRUE(stepped->GetPageDIB(0));
    for (LONG y = 0; y < 16; ++y)
        for (LONG x = 0; x < 16; ++x) {
            BYTE a[3];
            BYTE b[3];
            whole->GetPageDIB(0)->GetPixel(x, y, a);
            stepped->GetPageDIB(0)->GetPixel(x, y, b);
            ASSERT_EQ(std::memcmp(a, b, 3), 0) << x << "," << y;
        }
}

std::int32_t Cancel(void*, std::uint32_t, std::uint32_t)
{
    return 0;
}

TEST_F(DecodeRequests, AProgressCallbackAnsweringZeroCancels)
{
    auto image = Picture("cancel.jpg", Encode(MakeFormatCode("JPG"), 256, 256));
    ImageDecodeRequest request;
    request.progress = &Cancel;
    EXPECT_FALSE(image->Decode(request));
    EXPECT_EQ(image->GetLastResult(), -11);
    EXPECT_FALSE(image->GetPageBestDIB(0));
    EXPECT_FALSE(image->IsDecoding());
}

TEST_F(DecodeRequests, AnAllPagesDecodeDecodesEveryPageAndEndsWell)
{
    auto image = Picture("pages.tif", image_test::MakeTiff(3));
    ImageDecodeRequest request;
    request.allPages = 1;
    ASSERT_TRUE(image->Decode(request));
    EXPECT_EQ(image->GetLastResult(), 0);
    EXPECT_EQ(image->GetPageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(image->GetPageDIB(page));
        EXPECT_EQ(image->GetPageDIB(page)->GetWidth(), 4 + page);
    }
    EXPECT_EQ(image->GetCurrentPage(), 0);
    EXPECT_EQ(image->Decode(request), true);  // again, from the table it knows
}

TEST_F(DecodeRequests, AnAllPagesStepDecodeGoesOnPageByPageAndEndsAfterTheLast)
{
    auto image = Picture("steppages.tif", image_test::MakeTiff(3));
    ImageDecodeRequest request;
    request.allPages = 1;
    ASSERT_EQ(image->DecodeWithRequest(request), 1);
    int steps = 0;
    int progress = 0;
    while (image->IsDecoding() && steps++ < 100) {
        ASSERT_TRUE(image->DecodeStep(2, nullptr, nullptr));
        // The progress of the whole job only rises, page after page.
        if (image->IsDecoding()) {
            EXPECT_GE(image->GetProgress(), progress);
            progress = image->GetProgress();
        }
    }
    EXPECT_GT(progress, 6000);
    EXPECT_FALSE(image->IsDecoding());
    EXPECT_EQ(image->GetLastResult(), 0);
    EXPECT_TRUE(image->IsComplete());
    EXPECT_EQ(image->GetCurrentPage(), 2);
    EXPECT_EQ(image->GetPageCount(), 3);  // no entry for a fourth page
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(image->IsPageDecoded(page));
        ASSERT_TRUE(image->GetPageDIB(page));
        EXPECT_EQ(image->GetPageDIB(page)->GetWidth(), 4 + page);
    }
}

TEST_F(DecodeRequests, AStepDecodeDeliversTheRequestedSizeAndEqualsAWholeDecode)
{
    for (const char* format : {"PNG", "BMP"}) {
        SCOPED_TRACE(format);
        const std::vector<std::uint8_t> bytes = Encode(MakeFormatCode(format), 90, 60);
        auto stepped = Picture((std::string("stepped.") + format).c_str(), bytes);
        const ImageDecodeRequest request = Request(30, 30, 8, 1);
        ASSERT_EQ(stepped->DecodeWithRequest(request), 1);
        std::vector<RECT> rects(8);
        int rows = 0;
        while (!stepped->IsComplete()) {
            int count = 0;
            ASSERT_TRUE(stepped->DecodeStep(8, &count, rects.data()));
            for (int i = 0; i < count; ++i) {
                EXPECT_LE(rects[i].right, 30);
                rows += rects[i].bottom - rects[i].top;
            }
        }
        EXPECT_EQ(rows, 20);
        stepped->EndDecode(false);
        const CDIBPtr dib = stepped->GetPageDIB(0);
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib->GetWidth(), 30);
        EXPECT_EQ(std::abs(dib->GetHeight()), 20);
        EXPECT_EQ(dib->GetBitCount(), 8);

        auto whole = Picture((std::string("whole.") + format).c_str(), bytes);
        ASSERT_TRUE(whole->Decode(request));
        const CDIBPtr expected = whole->GetPageDIB(0);
        for (LONG y = 0; y < 20; ++y)
            EXPECT_EQ(std::memcmp(dib->GetRow(y), expected->GetRow(y), 30), 0) << y;
    }
}

// PNG rows come from the decoder; shrunk on the way, each output pixel is the
// mean of its 3 x 3 block of the full-size picture.
TEST_F(DecodeRequests, RowsTheDecoderDeliversAreShrunkAsTheyCome)
{
    const std::vector<std::uint8_t> bytes = Encode(MakeFormatCode("PNG"), 90, 60);
    auto full = Picture("full.png", bytes);
    ASSERT_EQ(full->Decode(0), 0);
    const CDIBPtr original = full->GetPageDIB(0);

    auto stepped = Picture("shrunk.png", bytes);
    ASSERT_EQ(stepped->DecodeWithRequest(Request(30, 30)), 1);
    std::vector<RECT> rects(6);
    int firstRowsAt = -1;
    int steps = 0;
    while (!stepped->IsComplete() && steps < 100) {
        int count = 0;
        ASSERT_TRUE(stepped->DecodeStep(1, &count, rects.data()));
        ++steps;
        if (count > 0 && firstRowsAt < 0)
            firstRowsAt = steps;
    }
    EXPECT_EQ(firstRowsAt, 1);  // rows show from the first step on
    EXPECT_GT(steps, 1);
    stepped->EndDecode(false);
    const CDIBPtr shrunk = stepped->GetPageDIB(0);
    ASSERT_TRUE(shrunk);
    ASSERT_EQ(shrunk->GetWidth(), 30);
    ASSERT_EQ(std::abs(shrunk->GetHeight()), 20);
    for (LONG y = 0; y < 20; ++y)
        for (LONG x = 0; x < 30; ++x) {
            BYTE got[3];
            shrunk->GetPixel(x, y, got);
            for (int c = 0; c < 3; ++c) {
                unsigned sum = 0;
                for (LONG sy = 3 * y; sy < 3 * y + 3; ++sy)
                    for (LONG sx = 3 * x; sx < 3 * x + 3; ++sx) {
                        BYTE pixel[3];
                        original->GetPixel(sx, sy, pixel);
                        sum += pixel[c];
                    }
                ASSERT_EQ(got[c], (sum + 4) / 9) << x << "," << y << " channel " << c;
            }
        }
}

TEST_F(DecodeRequests, AnOptimalPaletteTakesTwoPassesAndEndsAsAWholeDecode)
{
    struct Case {
        int width, height, lines;
    };
    // The tall one has more rows than the progress has steps.
    const Case cases[] = {{40, 30, 4}, {2, 12000, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const std::vector<std::uint8_t> bytes = Encode(MakeFormatCode("BMP"), c.width, c.height);
        const ImageDecodeRequest request = Request(0, 0, 8, 3);
        auto stepped = Picture("optimal.bmp", bytes);
        ASSERT_EQ(stepped->DecodeWithRequest(request), 1);
        int progress = 0;
        int atHalf = 0;
        std::vector<RECT> rects(static_cast<std::size_t>(c.lines));
        LONG lowestMapped = c.height;
        for (int i = 0; i < 1000 && !stepped->IsComplete(); ++i) {
            int count = 0;
            ASSERT_TRUE(stepped->DecodeStep(c.lines, &count, rects.data()));
            const int now = stepped->GetProgress();
            EXPECT_GE(now, progress);
            progress = now;
            if (now == 5000)
                ++atHalf;
            // The second pass maps rows from the bottom up.
            if (now > 5000)
                for (int r = 0; r < count; ++r) {
                    EXPECT_EQ(rects[r].bottom, lowestMapped);
                    lowestMapped = rects[r].top;
                }
        }
        EXPECT_EQ(atHalf, 1);  // the first pass ends once, at half way
        EXPECT_EQ(lowestMapped, 0);
        stepped->EndDecode(false);

        auto whole = Picture("optimalwhole.bmp", bytes);
        ASSERT_TRUE(whole->Decode(request));
        const CDIBPtr a = stepped->GetPageDIB(0);
        const CDIBPtr b = whole->GetPageDIB(0);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->GetBitCount(), 8);
        for (LONG y = 0; y < c.height; y += 7)
            for (LONG x = 0; x < c.width; ++x) {
                BYTE pa[3];
                BYTE pb[3];
                a->GetPixel(x, y, pa);
                b->GetPixel(x, y, pb);
                ASSERT_EQ(std::memcmp(pa, pb, 3), 0) << x << "," << y;
            }
    }
}

TEST_F(DecodeRequests, AStepDecodeRefusesDepthsAndDitherModesItCannotGive)
{
    struct Case {
        std::uint32_t bits;
        int dither;
        int result;
    };
    // PNG rows come from the decoder at 24 bits.
    const Case cases[] = {{16, 2, -3}, {16, 3, -3}, {8, 4, -3}, {12, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, dither " << c.dither);
        auto image = Picture("refused.png", Encode(MakeFormatCode("PNG"), 10, 10));
        EXPECT_EQ(image->DecodeWithRequest(Request(0, 0, c.bits, c.dither)), 0);
        EXPECT_EQ(image->GetLastResult(), c.result);
        EXPECT_FALSE(image->IsDecoding());
        EXPECT_FALSE(image->IsPageDecoded(0));
    }
}

}  // namespace
