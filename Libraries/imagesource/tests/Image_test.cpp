#include "imagesource/image/Image.h"
#include "imagesource/source/ResourceImageSource.h"
#include "imagesource/tests/ImageTestSupport.h"
#include "imaging/buffer/DIB.h"
#include "metadata/model/CMetadataList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using image_test::ImageTest;
using image_test::WriteFile;

class StandardCodecImage : public ImageTest {
protected:
    void SetUp() override { StartHost({"IDE_ZvkStd"}); }
};

TEST_F(StandardCodecImage, EveryFormatOpensFromAFileWithItsPageAndDecodes)
{
    for (const char* format : {"JPG", "PNG", "BMP", "GIF", "PCX", "TGA", "WBMP", "TIFF"}) {
        SCOPED_TRACE(format);
        const std::vector<std::uint8_t> bytes = Encode(MakeFormatCode(format), 13, 7);
        ASSERT_FALSE(bytes.empty());
        const auto path = temp_.Path() / (std::string("picture.") + format);
        WriteFile(path, bytes);

        auto image = Image::CreateFromFile(path.wstring());
        EXPECT_EQ(image->GetFormatCode(), MakeFormatCode(format));
        EXPECT_EQ(image->GetLastResult(), 0);
        EXPECT_EQ(image->GetPageCount(), 1);
        EXPECT_EQ(image->GetPageWidth(0), 13);
        EXPECT_EQ(image->GetPageHeight(0), 7);
        EXPECT_FALSE(image->IsPageDecoded(0));
        // The metadata list is read once and cached, empty or not.
        CMetadataList* list = image->GetMetadataList(0, 0, nullptr);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(image->GetMetadataList(0, 0, nullptr), list);
        list->Release();
        list->Release();

        ASSERT_EQ(image->Decode(0), 0);
        const CDIBPtr dib = image->GetPageBestDIB(0);
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib->GetWidth(), 13);
        EXPECT_EQ(std::abs(dib->GetHeight()), 7);
        EXPECT_TRUE(image->IsPageDecoded(0));
        EXPECT_EQ(image->GetDecodedWidth(0), 13);
        EXPECT_TRUE(image->CanDecodeInSteps());  // the module's entry, whatever the format
    }
}

TEST_F(StandardCodecImage, PagesAreReadUpToTheOneAskedForAndNoFurther)
{
    const auto path = temp_.Path() / "pages.tif";
    WriteFile(path, image_test::MakeTiff(3));
    auto image = Image::CreateFromFile(path.wstring());
    EXPECT_EQ(image->GetPageWidth(0), 4);
    EXPECT_EQ(image->SetCurrentPage(2), 0);
    EXPECT_EQ(image->GetCurrentPage(), 2);
    EXPECT_EQ(image->GetPageWidth(-1), 6);
    EXPECT_EQ(image->SetCurrentPage(3), kImagePageMissing);
    EXPECT_EQ(image->GetCurrentPage(), 2);

    EXPECT_TRUE(image->IsMultiPage());
    EXPECT_FALSE(image->IsAnimated());

    auto counted = Image::CreateFromFile(path.wstring());
    EXPECT_EQ(counted->CountPages(), 0);
    EXPECT_TRUE(counted->ArePagesCounted());
    EXPECT_EQ(counted->GetPageCount(), 3);
    ASSERT_EQ(counted->Decode(1), 0);
    EXPECT_EQ(counted->GetPageDIB(1)->GetWidth(), 5);
}

const std::vector<std::uint8_t>* g_resourceBytes = nullptr;

const std::uint8_t* FindPicture(HMODULE, const wchar_t* name, std::uint32_t* size)
{
    if (!g_resourceBytes || std::wcscmp(name, L"PICTURE") != 0)
        return nullptr;
    *size = static_cast<std::uint32_t>(g_resourceBytes->size());
    return g_resourceBytes->data();
}

TEST_F(StandardCodecImage, MemoryBlocksAndResourcesOpenAsNamesOnly)
{
    const std::vector<std::uint8_t> png = Encode(MakeFormatCode("PNG"), 9, 4);
    auto* block = new std::uint8_t[png.size()];
    std::memcpy(block, png.data(), png.size());
    auto memory = Image::CreateFromMemory(L"pasted", block, static_cast<std::uint32_t>(png.size()), true);
    ASSERT_EQ(memory->Decode(0), 0);
    EXPECT_EQ(memory->GetPageDIB(0)->GetWidth(), 9);
    int nameOnly = 0;
    EXPECT_STREQ(memory->GetPath(&nameOnly), L"pasted");
    EXPECT_EQ(nameOnly, 1);

    g_resourceBytes = &png;
    ResourceImageSource::SetFinder(&FindPicture);
    auto resource = Image::CreateFromResource(L"picture", nullptr, L"PICTURE");
    auto absent = Image::CreateFromResource(L"none", nullptr, L"NONE");
    EXPECT_EQ(resource->Decode(0), 0);
    EXPECT_EQ(resource->GetPageHeight(0), 4);
    EXPECT_EQ(absent->Decode(0), kImageSourceFailed);
    ResourceImageSource::SetFinder(nullptr);
    g_resourceBytes = nullptr;
}

TEST_F(StandardCodecImage, ACorruptOrMissingFileEndsInTheFailedStateAndIsNotRetried)
{
    std::vector<std::uint8_t> jpeg = Encode(MakeFormatCode("JPG"), 64, 64);
    ASSERT_GT(jpeg.size(), 200u);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> truncated(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 3));
    std::vector<std::uint8_t> scrambled = jpeg;
    for (std::size_t i = 20; i < scrambled.size(); i += 3)
        scrambled[i] = static_cast<std::uint8_t>(scrambled[i] ^ 0x5A);
    const Case cases[] = {{"truncated.jpg", truncated}, {"scrambled.jpg", scrambled},
                          {"garbage.jpg", std::vector<std::uint8_t>(100, 0x33)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = temp_.Path() / c.name;
        WriteFile(path, c.bytes);
        auto image = Image::CreateFromFile(path.wstring());
        const int result = image->Decode(0);
        if (result == 0) {
            // A decoder may recover part of a damaged file; then it must be
            // a whole buffer of the page's size.
            ASSERT_TRUE(image->GetPageBestDIB(0));
            EXPECT_EQ(image->GetPageBestDIB(0)->GetWidth(), 64);
            continue;
        }
        EXPECT_FALSE(image->GetPageBestDIB(0));
        EXPECT_FALSE(image->IsPageDecoded(0));
        EXPECT_EQ(image->GetLastResult(), result);
    }

    auto missing = Image::CreateFromFile((temp_.Path() / "missing.png").wstring());
    EXPECT_EQ(missing->GetPageCount(), 0);
    EXPECT_EQ(missing->GetLastResult(), kImageSourceFailed);
    EXPECT_EQ(missing->GetFormatCode(), 0u);
    // Created afterwards, the file is not looked at again by mere queries.
    WriteFile(temp_.Path() / "missing.png", Encode(MakeFormatCode("PNG"), 3, 3));
    EXPECT_EQ(missing->GetPageWidth(0), 0);
    EXPECT_TRUE(missing->EnsureOpen());
}

TEST_F(StandardCodecImage, DevelopedSizeReplacesThePageSizeAndRemembersTheDecoders)
{
    const auto path = temp_.Path() / "develop.bmp";
    WriteFile(path, Encode(MakeFormatCode("BMP"), 20, 10));
    auto image = Image::CreateFromFile(path.wstring());
    const std::wstring settings =
        L"<settings><int id=\"CroppedRotatedWidth\">8</int><int id=\"CroppedRotatedHeight\">5</int></settings>";
    image->SetDevelopSettings(settings.c_str(), static_cast<int>(settings.size()));
    EXPECT_TRUE(image->HasDevelopedSize());
    EXPECT_EQ(image->GetPageWidth(0), 8);
    EXPECT_EQ(image->GetPageHeight(0), 5);
    EXPECT_EQ(image->GetDecoderWidth(), 20u);
    EXPECT_EQ(image->GetDecoderHeight(), 10u);
    image->SetDevelopSettings(nullptr, 0);
    EXPECT_FALSE(image->HasDevelopedSize());
    EXPECT_EQ(image->GetDevelopSettings(), nullptr);
}

TEST_F(StandardCodecImage, AnImageWithoutSourceOrHostDoesNotOpen)
{
    Image empty;
    EXPECT_EQ(empty.Open(), kImageNoDecoder);
    EXPECT_EQ(empty.GetPageCount(), 0);
    const auto path = temp_.Path() / "lonely.png";
    WriteFile(path, Encode(MakeFormatCode("PNG"), 3, 3));
    Image::SetPlugInManager(nullptr);
    auto image = Image::CreateFromFile(path.wstring());
    EXPECT_EQ(image->Open(), kImageNotAccepted);
}

class FaultingPlugInImage : public ImageTest {
protected:
    void SetUp() override { StartHost({"TD_Segv"}); }
};

TEST_F(FaultingPlugInImage, AFaultWhileDecodingEndsInTheFailedStateAndTheProgramGoesOn)
{
    static const std::uint8_t bytes[] = {'G', 'O', 'O', 'D'};
    auto image = Image::CreateFromMemory(L"thumbnail", bytes, sizeof bytes, false);
    EXPECT_EQ(image->GetPageCount(), 1);
    EXPECT_NE(image->Decode(0), 0);
    EXPECT_FALSE(image->GetPageBestDIB(0));
    EXPECT_FALSE(image->IsPageDecoded(0));
    // The host is still there for the next image.
    auto next = Image::CreateFromMemory(L"next", bytes, sizeof bytes, false);
    EXPECT_EQ(next->GetPageWidth(0), 2);
}

}  // namespace
