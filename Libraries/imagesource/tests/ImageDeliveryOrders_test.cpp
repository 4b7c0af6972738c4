#include "common/text/ResourceStrings.h"
#include "imagesource/image/Image.h"
#include "imagesource/tests/ImageTestSupport.h"
#include "imaging/buffer/DIB.h"
#include "metadata/model/CMetadataItem.h"
#include "metadata/model/CMetadataList.h"
#include "metadata/model/MetadataKinds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using image_test::ImageTest;

// The test decoder's picture: see tests/modules/TestStepDecoder.cpp.
std::uint8_t Value(int x, int y, int channel)
{
    return static_cast<std::uint8_t>(x * 40 + y * 7 + channel * 90);
}

class DeliveryOrders : public ImageTest {
protected:
    void SetUp() override { StartHost({"TD_Steps"}); }
    std::shared_ptr<Image> Picture(std::uint8_t order, bool grey, int width, int height)
    {
        bytes_ = {'S', 'T', 'E', 'P', order, static_cast<std::uint8_t>(grey), static_cast<std::uint8_t>(width),
                  static_cast<std::uint8_t>(height)};
        return Image::CreateFromMemory(L"steps", bytes_.data(), static_cast<std::uint32_t>(bytes_.size()), false);
    }
    std::vector<std::uint8_t> bytes_;
};

TEST_F(DeliveryOrders, EveryLineOrderFillsThePictureAndReportsWhatChanged)
{
    struct Case {
        std::uint8_t order;
        bool grey;
        bool columns;
    };
    const Case cases[] = {{0x01, false, false}, {0x02, false, false}, {0x04, false, true}, {0x08, false, true},
                          {0x10, false, false}, {0x04, true, true},   {0x10, true, false}};
    const int width = 6;
    const int height = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << int(c.order) << (c.grey ? " grey" : ""));
        auto image = Picture(c.order, c.grey, width, height);
        ASSERT_EQ(image->DecodeWithRequest(ImageDecodeRequest{}), 1);
        std::vector<std::vector<int>> covered(height, std::vector<int>(width, 0));
        std::vector<RECT> rects(3);
        int steps = 0;
        while (!image->IsComplete() && steps++ < 20) {
            int count = 0;
            ASSERT_TRUE(image->DecodeStep(3, &count, rects.data()));
            for (int i = 0; i < count; ++i) {
                const RECT& r = rects[i];
                ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height);
                // A column is one pixel wide and the whole height; a row the other way.
                EXPECT_EQ(c.columns ? r.right - r.left : r.bottom - r.top, 1);
                EXPECT_EQ(c.columns ? r.bottom - r.top : r.right - r.left, c.columns ? height : width);
                for (LONG y = r.top; y < r.bottom; ++y)
                    for (LONG x = r.left; x < r.right; ++x)
                        ++covered[y][x];
            }
        }
        EXPECT_EQ(image->GetProgress(), 10000);
        const RECT decoded = image->GetDecodedRect();
        EXPECT_EQ(decoded.right - decoded.left, width);
        EXPECT_EQ(decoded.bottom - decoded.top, height);
        for (const auto& row : covered)
            for (int times : row)
                EXPECT_EQ(times, 1);
        ASSERT_EQ(image->EndDecode(false), 1);
        const CDIBPtr dib = image->GetPageDIB(0);
        ASSERT_TRUE(dib);
        ASSERT_EQ(dib->GetWidth(), width);
        ASSERT_EQ(std::abs(dib->GetHeight()), height);
        for (LONG y = 0; y < height; ++y)
            for (LONG x = 0; x < width; ++x) {
                const LONG memoryRow = dib->GetHeight() < 0 ? y : height - 1 - y;
                const BYTE* pixel = dib->GetRow(memoryRow) + x * (c.grey ? 1 : 3);
                for (int channel = 0; channel < (c.grey ? 1 : 3); ++channel)
                    ASSERT_EQ(pixel[channel], Value(x, y, channel)) << x << "," << y;
            }
    }
}

TEST_F(DeliveryOrders, AStepWithoutDataOrOutsideThePictureFails)
{
    for (std::uint8_t fault : {std::uint8_t{0x20}, std::uint8_t{0x40}}) {
        for (std::uint8_t order : {std::uint8_t{0x01}, std::uint8_t{0x04}, std::uint8_t{0x10}}) {
            SCOPED_TRACE(testing::Message() << "fault " << int(fault) << " order " << int(order));
            auto image = Picture(static_cast<std::uint8_t>(order | fault), false, 6, 5);
            ASSERT_EQ(image->DecodeWithRequest(ImageDecodeRequest{}), 1);
            EXPECT_TRUE(image->DecodeStep(1, nullptr, nullptr));
            EXPECT_FALSE(image->DecodeStep(1, nullptr, nullptr));
            EXPECT_EQ(image->GetLastResult(), -2);
            EXPECT_EQ(image->EndDecode(true), 1);
            EXPECT_FALSE(image->IsPageDecoded(0));
        }
    }
}

TEST_F(DeliveryOrders, GreyRowsAreShrunkAsTheyComeToo)
{
    for (std::uint8_t order : {std::uint8_t{0x01}, std::uint8_t{0x02}}) {
        SCOPED_TRACE(int(order));
        auto image = Picture(order, true, 8, 6);
        ImageDecodeRequest request;
        request.maxWidth = 4;
        request.maxHeight = 3;
        request.bitsPerPixel = 8;
        request.grey = 1;
        ASSERT_EQ(image->DecodeWithRequest(request), 1);
        int count = 0;
        RECT rects[1];
        ASSERT_TRUE(image->DecodeStep(1, &count, rects));
        EXPECT_EQ(count, 0);  // one delivered row makes no output row yet
        for (int i = 0; i < 20 && !image->IsComplete(); ++i)
            ASSERT_TRUE(image->DecodeStep(1, nullptr, nullptr));
        image->EndDecode(false);
        const CDIBPtr dib = image->GetPageDIB(0);
        ASSERT_TRUE(dib);
        ASSERT_EQ(dib->GetWidth(), 4);
        ASSERT_EQ(dib->GetBitCount(), 8);
        for (LONG y = 0; y < 3; ++y)
            for (LONG x = 0; x < 4; ++x) {
                const unsigned sum = Value(2 * x, 2 * y, 0) + Value(2 * x + 1, 2 * y, 0) +
                                     Value(2 * x, 2 * y + 1, 0) + Value(2 * x + 1, 2 * y + 1, 0);
                EXPECT_EQ(dib->GetRow(2 - y)[x], (sum + 2) / 4) << x << "," << y;
            }
    }
}

TEST_F(DeliveryOrders, ColumnsShrunkToTheRequestGoTheHostsWay)
{
    auto image = Picture(0x08, false, 60, 40);
    ImageDecodeRequest request;
    request.maxWidth = 15;
    request.maxHeight = 15;
    ASSERT_EQ(image->DecodeWithRequest(request), 1);
    for (int i = 0; i < 100 && !image->IsComplete(); ++i)
        ASSERT_TRUE(image->DecodeStep(4, nullptr, nullptr));
    image->EndDecode(false);
    ASSERT_TRUE(image->GetPageDIB(0));
    EXPECT_EQ(image->GetPageDIB(0)->GetWidth(), 15);
    EXPECT_EQ(std::abs(image->GetPageDIB(0)->GetHeight()), 10);
}

const wchar_t* const kGreyCount = L"%1!d! greys";

int LoadGreyCount(HINSTANCE, UINT id, wchar_t* buffer, int chars)
{
    if (id != 3225 || chars < 16)
        return 0;
    std::wcscpy(buffer, kGreyCount);
    return static_cast<int>(std::wcslen(kGreyCount));
}

TEST_F(DeliveryOrders, AGreyPageAndTheImagesKindListAreTold)
{
    SetResourceStringLoader(&LoadGreyCount);
    auto grey = Picture(0x01, true, 4, 4);
    wchar_t text[80];
    grey->GetPageCount();
    grey->GetBitDepthText(nullptr, text);
    EXPECT_STREQ(text, L"256 greys");
    SetResourceStringLoader(nullptr);
    // A single page answers from the image's kind list.
    EXPECT_TRUE(grey->HasComment());
    EXPECT_FALSE(grey->HasExif());
    EXPECT_TRUE(grey->IsPageGrey(0));
}

TEST_F(DeliveryOrders, TheAudioItemIsSavedWholeOrTheSaveFails)
{
    auto image = Picture(0x01, false, 4, 4);
    const auto target = temp_.Path() / "note.wav";
    EXPECT_TRUE(image->SaveAudio(target.wstring()));
    std::ifstream in(target, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(saved, "RIFF audio bytes");
    // Saved again over the same file: the file holds the item, nothing more.
    EXPECT_TRUE(image->SaveAudio(target.wstring()));
    EXPECT_EQ(std::filesystem::file_size(target), saved.size());

    EXPECT_FALSE(image->SaveAudio((temp_.Path() / "missing" / "note.wav").wstring()));
    EXPECT_EQ(image->GetLastResult(), -1);
}

TEST_F(DeliveryOrders, TheNestedListIsHandedOutWithItsOwnReference)
{
    auto image = Picture(0x01, false, 4, 4);
    CMetadataList* nested = image->GetNestedMetadataList(0);
    ASSERT_NE(nested, nullptr);
    CMetadataItem* comment = FindMetadataItem(nested, MetadataKindGuid::Comment);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(comment->Data()), comment->Size()), "nested");
    comment->Release();
    // The image's cached list goes; the caller's reference keeps the nested one.
    image->ReleasePageMetadataList(0);
    EXPECT_EQ(nested->GetCount(), 1);
    nested->Release();
}

}  // namespace
