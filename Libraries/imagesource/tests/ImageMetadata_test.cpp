#include "imagesource/image/Image.h"
#include "imagesource/tests/ImageTestSupport.h"
#include "metadata/exif/ExifMetadata.h"
#include "metadata/model/CMetadataList.h"
#include "metadata/model/MetadataKinds.h"
#include "metadata/ownfields/ZvkMetadata.h"
#include "metadata/tables/XmpNamespaces.h"
#include "metadata/xmp/XmpToolkit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using image_test::ImageTest;
using image_test::WriteFile;

// Segments put right after the JPEG's start marker.
std::vector<std::uint8_t> WithSegments(std::vector<std::uint8_t> jpeg, const std::vector<std::uint8_t>& segments)
{
    jpeg.insert(jpeg.begin() + 2, segments.begin(), segments.end());
    return jpeg;
}

void AppendSegment(std::vector<std::uint8_t>& out, std::uint8_t marker, const std::vector<std::uint8_t>& body)
{
    const std::size_t length = body.size() + 2;
    out.insert(out.end(), {0xFF, marker, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    out.insert(out.end(), body.begin(), body.end());
}

// An EXIF block with one entry: Make = "Zvk".
std::vector<std::uint8_t> ExifBody()
{
    return {'E', 'x', 'i', 'f', 0, 0,                  // signature
            'I', 'I', 42, 0, 8, 0, 0, 0,               // little-endian TIFF header, IFD at 8
            1, 0,                                      // one entry
            0x0F, 0x01, 2, 0, 4, 0, 0, 0, 'Z', 'v', 'k', 0,  // Make, ASCII, 4 bytes inline
            0, 0, 0, 0};                               // no next IFD
}

class ImageMetadata : public ImageTest {
protected:
    void SetUp() override { StartHost({"IDE_ZvkStd"}); }
    std::shared_ptr<Image> Open(const char* name, const std::vector<std::uint8_t>& bytes)
    {
        const auto path = temp_.Path() / name;
        WriteFile(path, bytes);
        return Image::CreateFromFile(path.wstring());
    }
};

TEST_F(ImageMetadata, TheOwnFieldsTableComesFromThePagesXmpPacket)
{
    ASSERT_TRUE(RegisterProgramXmpNamespaces());
    const std::string signature("http://ns.adobe.com/xap/1.0/");
    const std::string packet =
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmp:Rating='4'/>"
        "</rdf:RDF></x:xmpmeta>";
    std::vector<std::uint8_t> body(signature.begin(), signature.end());
    body.push_back(0);
    body.insert(body.end(), packet.begin(), packet.end());
    std::vector<std::uint8_t> segments;
    AppendSegment(segments, 0xE1, body);
    auto rated = Open("rated.jpg", WithSegments(Encode(MakeFormatCode("JPG"), 8, 8), segments));
    auto plain = Open("plain.jpg", Encode(MakeFormatCode("JPG"), 8, 8));

    ZvkMetadata* fields = rated->GetZvkTable(0);
    ASSERT_NE(fields, nullptr);
    std::int64_t rating = 0;
    ASSERT_NE(fields->FindEntry(kOwnRating), nullptr);
    EXPECT_TRUE(fields->FindEntry(kOwnRating)->GetInteger(rating));
    EXPECT_EQ(rating, 4);
    EXPECT_EQ(rated->GetZvkTable(0), fields);  // built once
    EXPECT_EQ(plain->GetZvkTable(0), nullptr);
    TerminateXmp();
}

TEST_F(ImageMetadata, TheCommentAndTheExifTableAreReadFromThePagesList)
{
    std::vector<std::uint8_t> segments;
    AppendSegment(segments, 0xE1, ExifBody());
    const std::string comment = "Caf\xE9 at noon";
    AppendSegment(segments, 0xFE, std::vector<std::uint8_t>(comment.begin(), comment.end()));
    auto image = Open("tagged.jpg", WithSegments(Encode(MakeFormatCode("JPG"), 8, 8), segments));

    // The decoder's kind list answers without building any table.
    EXPECT_TRUE(image->HasExif());
    EXPECT_TRUE(image->HasComment());
    EXPECT_FALSE(image->HasIptc());
    EXPECT_FALSE(image->IsMultiPage());
    EXPECT_STREQ(image->GetComment(0), L"Caf\u00E9 at noon");  // ANSI text made wide
    ExifMetadata* exif = image->GetExifTable(0);
    ASSERT_NE(exif, nullptr);
    EXPECT_NE(exif->FindEntry(0x010F), nullptr);
    EXPECT_EQ(image->GetExifTable(-1), exif);  // built once and kept
    EXPECT_EQ(image->GetIptcTable(0), nullptr);
    EXPECT_EQ(image->GetLayerPropertiesText(0), nullptr);
    EXPECT_EQ(image->GetNestedMetadataList(0), nullptr);

    // Asking for some kinds gives those present, in the order asked.
    const GUID kinds[] = {MetadataKindGuid::Iptc, MetadataKindGuid::Comment, MetadataKindGuid::Exif};
    CMetadataList* some = image->GetMetadataList(0, 3, kinds);
    ASSERT_NE(some, nullptr);
    EXPECT_EQ(some->GetCount(), 2);
    some->Release();
}

TEST_F(ImageMetadata, TheEmbeddedColourProfileIsWrittenByTheDecoder)
{
    std::vector<std::uint8_t> body = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0, 1, 1};
    std::vector<std::uint8_t> profile(200);
    for (std::size_t i = 0; i < profile.size(); ++i)
        profile[i] = static_cast<std::uint8_t>(i * 13);
    body.insert(body.end(), profile.begin(), profile.end());
    std::vector<std::uint8_t> segments;
    AppendSegment(segments, 0xE2, body);
    auto image = Open("profiled.jpg", WithSegments(Encode(MakeFormatCode("JPG"), 8, 8), segments));
    const auto target = temp_.Path() / "out.icc";
    ASSERT_TRUE(image->SaveColorProfile(target.wstring()));
    EXPECT_EQ(image->GetLastResult(), 0);
    EXPECT_EQ(std::filesystem::file_size(target), profile.size());
    // The image is closed again afterwards.
    EXPECT_FALSE(image->IsDecoding());
    EXPECT_EQ(image->Decode(0), 0);
}

TEST_F(ImageMetadata, APlainFileHasNoneAndSavesNothing)
{
    auto image = Open("plain.png", Encode(MakeFormatCode("PNG"), 4, 4));
    EXPECT_FALSE(image->HasComment());
    EXPECT_FALSE(image->HasExif());
    EXPECT_EQ(image->GetComment(0), nullptr);
    EXPECT_EQ(image->GetExifTable(0), nullptr);
    EXPECT_EQ(image->GetExifTable(3), nullptr);  // no such page
    EXPECT_TRUE(image->SaveAudio((temp_.Path() / "sound.wav").wstring()));  // no audio: nothing changes
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "sound.wav"));
    // The decoder has no profile to write.
    EXPECT_FALSE(image->SaveColorProfile((temp_.Path() / "profile.icc").wstring()));
    EXPECT_NE(image->GetLastResult(), 0);
}

}  // namespace
