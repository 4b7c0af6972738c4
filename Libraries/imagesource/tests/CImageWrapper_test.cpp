#include "imagesource/components/CImageWrapper.h"
#include "imagesource/image/Image.h"
#include "imagesource/image/ImageDecodeRequest.h"
#include "imagesource/tests/ImageTestSupport.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "plugins/interface/PlugInCommon.h"

#include <gtest/gtest.h>

namespace {

using image_test::ImageTest;

class ImageWrapperTest : public ImageTest {
protected:
    void SetUp() override { StartHost({"IDE_ZvkStd"}); }

    // A wrapper over a JPEG file of the given size, made unopened.
    IImage* WrapJpeg(int width, int height)
    {
        const auto path = temp_.Path() / "photo.jpg";
        image_test::WriteFile(path, EncodeAt(MakeFormatCode("JPG"), width, height, 24));
        image_ = Image::CreateFromFile(path.wstring());
        return new CImageWrapper(image_);
    }

    std::shared_ptr<Image> image_;
};

TEST_F(ImageWrapperTest, TheWrapperLivesUntilItsLastHolderReleasesIt)
{
    IImage* wrapped = WrapJpeg(8, 6);
    auto* wrapper = static_cast<CImageWrapper*>(wrapped);
    wrapper->AddRef();
    EXPECT_EQ(image_.use_count(), 2);
    wrapped->Release();
    // The second holder still reaches the image.
    EXPECT_EQ(image_.use_count(), 2);
    EXPECT_EQ(wrapped->GetPageWidth(-1), 8);
    wrapped->Release();
    EXPECT_EQ(image_.use_count(), 1);
}

TEST_F(ImageWrapperTest, AnUnopenedImageOpensOnTheFirstQuestionThatNeedsTheDecoder)
{
    IImage* wrapped = WrapJpeg(40, 30);
    EXPECT_EQ(wrapped->HasSource(), 1);
    EXPECT_EQ(wrapped->GetFormatCode(), MakeFormatCode("JPG"));
    EXPECT_EQ(wrapped->GetPageCount(), 1);
    EXPECT_EQ(wrapped->GetPageWidth(-1), 40);
    EXPECT_EQ(wrapped->GetPageHeight(0), 30);
    EXPECT_EQ(wrapped->GetPageBitsPerPixel(-1), 24);
    EXPECT_EQ(wrapped->IsPageGrey(-1), 0);
    wchar_t name[80] = {};
    wrapped->GetFormatName(name);
    EXPECT_STREQ(name, L"JPEG");
    EXPECT_EQ(std::wstring(wrapped->GetPath()), (temp_.Path() / "photo.jpg").wstring());
    wrapped->Release();
}

TEST_F(ImageWrapperTest, DecodingRotatingAndScalingGoThroughTheImage)
{
    IImage* wrapped = WrapJpeg(400, 300);
    ImageDecodeRequest half;
    half.maxWidth = 200;
    half.maxHeight = 150;
    ASSERT_EQ(wrapped->Decode(&half), 1);
    EXPECT_DOUBLE_EQ(wrapped->GetPageScale(-1), 0.5);
    EXPECT_EQ(wrapped->GetPageDecodedWidth(-1), 200);

    ImageDecodeRequest whole;
    ASSERT_EQ(wrapped->Decode(&whole), 1);
    ASSERT_EQ(wrapped->RotatePage(90), 1);
    CDIBPtr page;
    wrapped->GetPageDIB(page, -1);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetWidth(), 300);
    EXPECT_EQ(page->GetHeight(), 400);
    EXPECT_EQ(wrapped->GetPageRotation(), 90);
    ASSERT_EQ(wrapped->RotatePage(180), 1);
    wrapped->GetPageDIB(page, -1);
    EXPECT_EQ(page->GetWidth(), 300);
    EXPECT_EQ(wrapped->GetPageRotation(), 270);
    wrapped->Release();
}

TEST_F(ImageWrapperTest, TheCurrentPageSavesAsAJpegThatOpensAgain)
{
    IImage* wrapped = WrapJpeg(24, 16);
    ImageDecodeRequest whole;
    ASSERT_EQ(wrapped->Decode(&whole), 1);
    const auto saved = temp_.Path() / "saved.jpg";
    ASSERT_EQ(wrapped->SaveAsJPEG(saved.wstring().c_str()), 1);
    auto reopened = Image::CreateFromFile(saved.wstring());
    EXPECT_EQ(reopened->GetFormatCode(), MakeFormatCode("JPG"));
    EXPECT_EQ(reopened->GetPageWidth(0), 24);
    EXPECT_EQ(reopened->GetPageHeight(0), 16);
    // Nothing decoded yet: nothing to save.
    IImage* fresh = WrapJpeg(4, 4);
    EXPECT_EQ(fresh->SaveAsJPEG((temp_.Path() / "none.jpg").wstring().c_str()), 0);
    fresh->Release();
    wrapped->Release();
}

TEST_F(ImageWrapperTest, WithoutAnImageEveryAnswerIsNeutral)
{
    IImage* empty = new CImageWrapper(nullptr);
    EXPECT_EQ(empty->HasSource(), 0);
    EXPECT_EQ(empty->EnsureOpen(), 0);
    EXPECT_EQ(empty->GetPageCount(), 0);
    EXPECT_EQ(empty->GetPageWidth(-1), 0);
    EXPECT_EQ(empty->GetFormatCode(), 0u);
    EXPECT_EQ(empty->GetPath(), nullptr);
    EXPECT_EQ(empty->GetDevelopSettings(), nullptr);
    EXPECT_EQ(empty->GetDecodeExtrasText(), nullptr);
    EXPECT_EQ(empty->DecodeWithRequest(nullptr), 0);
    EXPECT_EQ(empty->ReplacePageDIB(CDIBPtr(), nullptr), 0);
    EXPECT_EQ(empty->SaveAsJPEG(L"/nonexistent/x.jpg"), 0);
    const RECT none = empty->GetDecodedRect();
    EXPECT_EQ(none.right - none.left, 0);
    CDIBPtr page;
    empty->GetPageDIB(page, 0);
    EXPECT_FALSE(page);
    std::shared_ptr<Image> shared;
    empty->GetSharedImage(shared);
    EXPECT_EQ(shared, nullptr);
    empty->ApplyStainedGlassEffect();
    empty->Release();
}

TEST_F(ImageWrapperTest, TheInstalledEffectReplacesThePageWithItsResult)
{
    IImage* wrapped = WrapJpeg(10, 8);
    ImageDecodeRequest whole;
    ASSERT_EQ(wrapped->Decode(&whole), 1);
    wrapped->ApplyStainedGlassEffect();  // none installed: the page stays
    CDIBPtr page;
    wrapped->GetPageDIB(page, -1);
    EXPECT_EQ(page->GetWidth(), 10);
    CImageWrapper::SetStainedGlassEffect([](const CDIBPtr&) {
        return CDIBFactory::GetInstance()->GetDIB(5, 4, 24, 0, nullptr, nullptr, false, 0);
    });
    wrapped->ApplyStainedGlassEffect();
    CImageWrapper::SetStainedGlassEffect(nullptr);
    wrapped->GetPageDIB(page, -1);
    EXPECT_EQ(page->GetWidth(), 5);
    EXPECT_EQ(wrapped->GetPageWidth(-1), 5);
    wrapped->Release();
}

}  // namespace
