#include "ImagingUiTestSupport.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imagingui/resources/ImageResources.h"
#include "imagingui/resources/PhotoEffectResourceSource.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <string>

namespace {

class ImageResourcesTest : public FactoryTest {
protected:
    static QByteArray Png(const QImage& image)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
};

TEST_F(ImageResourcesTest, APngDecodesBottomRowFirstWithOrWithoutAlpha)
{
    QImage rgb(2, 2, QImage::Format_RGB32);
    rgb.setPixel(0, 0, qRgb(255, 0, 0));  // top left
    rgb.setPixel(1, 0, qRgb(0, 255, 0));
    rgb.setPixel(0, 1, qRgb(0, 0, 255));  // bottom left
    rgb.setPixel(1, 1, qRgb(10, 20, 30));
    QByteArray png = Png(rgb);
    CDIBPtr dib = DecodeImageBytes(reinterpret_cast<const BYTE*>(png.data()), png.size());
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->GetPixelFormat(), PixelFormatRGB24);
    const BYTE* bottom = dib->GetRow(0);
    EXPECT_EQ(std::basic_string<BYTE>(bottom, 6), (std::basic_string<BYTE>{255, 0, 0, 30, 20, 10}));
    EXPECT_EQ(dib->GetRow(1)[2], 255);

    QImage alpha(1, 1, QImage::Format_ARGB32);
    alpha.setPixel(0, 0, qRgba(40, 50, 60, 128));
    png = Png(alpha);
    dib = DecodeImageBytes(reinterpret_cast<const BYTE*>(png.data()), png.size());
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->GetPixelFormat(), PixelFormatRGBA32);
    EXPECT_EQ(std::basic_string<BYTE>(dib->GetRow(0), 4), (std::basic_string<BYTE>{60, 50, 40, 128}));

    const BYTE junk[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
    EXPECT_FALSE(DecodeImageBytes(junk, sizeof junk));
    EXPECT_FALSE(DecodeImageBytes(nullptr, 0));
}

TEST_F(ImageResourcesTest, TheLooksAreListedInDialogOrderAndAMissingImageGivesNothing)
{
    CPhotoEffectResourceSource source;
    int count = 0;
    while (source.GetEntry(count).key) {
        const PhotoEffectEntry entry = source.GetEntry(count);
        EXPECT_EQ(entry.nameId, entry.imageId + 21) << count;
        ++count;
    }
    EXPECT_EQ(count, 21);
    EXPECT_EQ(source.GetEntry(17).nameId, 8865u);
    EXPECT_EQ(std::wstring(source.GetEntry(17).key), L"100");
    EXPECT_EQ(source.GetEntry(18).nameId, 8885u);
    EXPECT_EQ(std::wstring(source.GetEntry(18).key), L"122");
    EXPECT_EQ(std::wstring(CPhotoEffectResourceSource(source).GetEntry(0).key), L"110");
    EXPECT_FALSE(source.LoadResourceImage(8844));
}

}  // namespace
