#include "common/text/ResourceStrings.h"
#include "imagesource/image/DecodedImageName.h"
#include "imagesource/image/DevelopProfileName.h"
#include "imagesource/image/FitSizeInto.h"
#include "imagesource/image/FormatCodeText.h"
#include "imagesource/image/Image.h"
#include "imagesource/tests/ImageTestSupport.h"
#include "imaging/buffer/DIBFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <map>
#include <string>

namespace {

using image_test::ImageTest;
using image_test::WriteFile;

TEST(FitSizeInto, ScalesDownKeepingTheAspectAndNeverEnlarges)
{
    struct Case {
        LONG maxWidth, maxHeight, width, height, fittedWidth, fittedHeight;
    };
    const Case cases[] = {
        {0, 0, 640, 480, 640, 480},          // no limits
        {320, 0, 640, 480, 320, 240},        // width only
        {0, 120, 640, 480, 160, 120},        // height only
        {100, 100, 640, 480, 100, 75},       // the width limits
        {100, 100, 480, 640, 75, 100},       // the height limits
        {1000, 1000, 640, 480, 640, 480},    // never enlarged
        {100, 100, 0, 480, 0, 480},          // a zero size comes back unchanged
        {10, 10, 1, 1000, 1, 10},            // results are at least 1
        {100, 100, 333, 1000, 33, 100},      // rounded as multiply-divide rounds
        // Products beyond 32 bits still compare the right way round.
        {60000, 40000, 60000, 50000, 48000, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxWidth << "x" << c.maxHeight << " " << c.width << "x" << c.height);
        const SIZE fitted = FitSizeInto(c.maxWidth, c.maxHeight, c.width, c.height);
        EXPECT_EQ(fitted.cx, c.fittedWidth);
        EXPECT_EQ(fitted.cy, c.fittedHeight);
    }
}

TEST(FormatCodeToText, GivesTheFourLettersAndAZero)
{
    EXPECT_STREQ(FormatCodeToText(MakeFormatCode("JPG")).get(), "JPG");
    EXPECT_STREQ(FormatCodeToText(MakeFormatCode("PNG")).get(), "PNG");
}

// The language module's texts, installed as the program's loader installs
// its own.
const std::map<UINT, std::wstring> kTexts = {
    {3212, L"Unknown"},           {3214, L"Thousands of colours"}, {3216, L"Millions of colours"},
    {3219, L"Greyscale"},         {3221, L"Thousands of greys"},   {3223, L"Millions of greys"},
    {3225, L"%1!d! greys"},
};

int LoadTestString(HINSTANCE, UINT id, wchar_t* buffer, int chars)
{
    const auto text = kTexts.find(id);
    if (text == kTexts.end() || chars <= 0)
        return 0;
    const int length = std::min<int>(static_cast<int>(text->second.size()), chars - 1);
    std::wmemcpy(buffer, text->second.data(), static_cast<std::size_t>(length));
    buffer[length] = 0;
    return length;
}

class ImageTexts : public ImageTest {
protected:
    void SetUp() override
    {
        StartHost({"IDE_ZvkStd"});
        SetResourceStringLoader(&LoadTestString);
    }
    void TearDown() override
    {
        SetResourceStringLoader(nullptr);
        SetDevelopProfileNameReader(nullptr);
        ImageTest::TearDown();
    }
    std::shared_ptr<Image> Open(const char* name, const std::vector<std::uint8_t>& bytes)
    {
        const auto path = temp_.Path() / name;
        WriteFile(path, bytes);
        auto image = Image::CreateFromFile(path.wstring());
        image->GetPageCount();
        return image;
    }
};

TEST_F(ImageTexts, TheColourDepthTextFollowsTheCurrentPage)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"colour.bmp", EncodeAt(MakeFormatCode("BMP"), 5, 4, 24), L"Millions of colours"},
        {"palette.bmp", EncodeAt(MakeFormatCode("BMP"), 5, 4, 8), L"256"},
        {"mono.bmp", EncodeAt(MakeFormatCode("BMP"), 5, 4, 1), L"2"},
        {"grey16.tif", image_test::MakeGreyTiff(5, 4, 16), L"Thousands of greys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        auto image = Open(c.name, c.bytes);
        wchar_t text[80] = L"stale";
        image->GetBitDepthText(nullptr, text);
        EXPECT_STREQ(text, c.text);
    }
    Image empty;
    wchar_t text[80] = L"stale";
    empty.GetBitDepthText(nullptr, text);
    EXPECT_STREQ(text, L"Unknown");
}

TEST_F(ImageTexts, FormatNamesComeFromTheDecodersRows)
{
    auto image = Open("named.png", Encode(MakeFormatCode("PNG"), 3, 3));
    EXPECT_EQ(image->GetFormatName(), L"PNG");
    EXPECT_FALSE(image->IsRawDecoded());
    Image never;
    EXPECT_EQ(never.GetFormatName(), L"Unknown");
}

TEST_F(ImageTexts, DecodedImageNamesSayFileSizeDepthAndFormat)
{
    struct Case {
        const wchar_t* path;
        int width, height, bits, frames;
        bool parentheses, withFolder, withFormat;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"/photos/Holiday.JPG", 640, 480, 24, 1, true, false, true, L"holiday.jpg (640x480x24b jpeg)"},
        {L"/photos/Holiday.JPG", 640, 480, 24, 2, true, false, true, L"holiday.jpg (2@640x480x24b jpeg)"},
        {L"/photos/Holiday.JPG", 640, 480, 9, 1, false, false, false, L"holiday.jpg 640x480 "},
        {L"/photos/Holiday.JPG", 64, 48, 8, 1, false, true, false, L"/photos/holiday.jpg 64x48x256 "},
        // No size: the name ends after the file name, case kept.
        {L"/photos/Holiday.JPG", 0, 480, 24, 1, true, false, true, L"Holiday.JPG "},
        {L"", 16, 16, 1, 1, true, false, false, L"(16x16x2 )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bits);
        wchar_t name[kDecodedImageNameChars];
        MakeDecodedImageCacheName(name, c.path, MakeFormatCode("JPG"), c.width, c.height, c.bits, c.frames,
                                  c.parentheses, c.withFolder, c.withFormat, manager_.get());
        EXPECT_STREQ(name, c.name);
    }

    // A path longer than the buffer is cut, never overrun.
    const std::wstring longPath = L"/" + std::wstring(400, L'A') + L".jpg";
    wchar_t name[kDecodedImageNameChars + 1];
    name[kDecodedImageNameChars] = L'#';
    MakeDecodedImageCacheName(name, longPath.c_str(), MakeFormatCode("JPG"), 10, 10, 24, 1, true, true, true,
                              manager_.get());
    EXPECT_EQ(std::wcslen(name), static_cast<std::size_t>(kDecodedImageNameChars - 1));
    EXPECT_EQ(name[kDecodedImageNameChars], L'#');
}

class MediaDecoderNames : public ImageTest {
protected:
    void SetUp() override { StartHostAs({{"IDE_ZvkStd", "ID_ZvkMedia"}}); }
};

TEST_F(MediaDecoderNames, AMediaDecodersIconSizeIsLeftOutOfTheName)
{
    wchar_t name[kDecodedImageNameChars];
    MakeDecodedImageCacheName(name, L"/clips/Intro.png", MakeFormatCode("PNG"), 32, 32, 24, 1, true, false, true,
                              manager_.get());
    EXPECT_STREQ(name, L"intro.png (png)");
    MakeDecodedImageCacheName(name, L"/clips/Intro.png", MakeFormatCode("PNG"), 64, 64, 24, 1, true, false, true,
                              manager_.get());
    EXPECT_STREQ(name, L"intro.png (64x64x24b png)");
}

std::wstring ProfileNamedInSettings(const std::wstring& settings)
{
    const std::wstring open = L"<OutputProfile>";
    const std::size_t at = settings.find(open);
    if (at == std::wstring::npos)
        return std::wstring();
    const std::size_t end = settings.find(L"</OutputProfile>", at);
    return settings.substr(at + open.size(), end - at - open.size());
}

TEST_F(ImageTexts, AColourProfilePathHoldsWhileItsFileExistsThenTheSettingsNameOne)
{
    const std::filesystem::path colourFolder = temp_.Path() / "color";
    std::filesystem::create_directory(colourFolder);
    const char* before = std::getenv("PIXORY_SYSTEM_COLOR_DIR");
    const std::string kept = before ? before : "";
    setenv("PIXORY_SYSTEM_COLOR_DIR", colourFolder.c_str(), 1);
    SetDevelopProfileNameReader(&ProfileNamedInSettings);
    WriteFile(colourFolder / "wide.icc", {1, 2, 3});
    const auto external = temp_.Path() / "external.icc";
    WriteFile(external, {4, 5, 6});

    auto image = Open("plain.png", Encode(MakeFormatCode("PNG"), 3, 3));
    EXPECT_FALSE(image->HasIccProfile());
    image->SetColorProfile(external.wstring().c_str(), false);
    EXPECT_TRUE(image->HasIccProfile());  // the file itself carries none
    EXPECT_STREQ(image->GetColorProfilePath(), external.wstring().c_str());

    const std::wstring settings = L"<OutputProfile>wide.icc</OutputProfile>";
    image->SetDevelopSettings(settings.c_str(), static_cast<int>(settings.size()));
    EXPECT_STREQ(image->GetColorProfilePath(), external.wstring().c_str());
    std::filesystem::remove(external);
    EXPECT_EQ(image->GetColorProfilePath(), (colourFolder / "wide.icc").wstring());

    // Settings may name only a file of the colour folders.
    image->SetColorProfile(L"<OutputProfile>../plain.png</OutputProfile>", true);
    image->SetDevelopSettings(nullptr, 0);
    EXPECT_EQ(image->GetColorProfilePath(), nullptr);
    image->SetColorProfile(L"<OutputProfile>wide.icc</OutputProfile>", true);
    EXPECT_NE(image->GetColorProfilePath(), nullptr);
    image->SetColorProfile(nullptr, false);
    EXPECT_EQ(image->GetColorProfilePath(), nullptr);

    if (before)
        setenv("PIXORY_SYSTEM_COLOR_DIR", kept.c_str(), 1);
    else
        unsetenv("PIXORY_SYSTEM_COLOR_DIR");
}

}  // namespace
