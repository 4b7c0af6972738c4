#include "metadata/jpeg/JpegMetadataSegments.h"
#include "metadata/tests/MetadataFixtures.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace metadata_fixtures;

namespace {

TEST(JpegMetadataSegments, FindsEachSegmentFromMemoryAndFromAFile)
{
    const std::vector<BYTE> tiff = BuildTiff(true, {Ascii(271, "Maker")});
    const std::vector<BYTE> iptc = BuildIptc({{2, 5, "Title"}});
    const std::vector<BYTE> jpeg = BuildJpeg(tiff, iptc, "<x:xmpmeta/>", "a comment");

    testing_support::ScopedTempDir dir;
    const auto path = dir / "photo.jpg";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                                static_cast<std::streamsize>(jpeg.size()));
    JpegMetadataSegments fromMemory;
    ASSERT_TRUE(ReadJpegMetadataSegments(jpeg.data(), jpeg.size(), fromMemory));
    JpegMetadataSegments fromFile;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(ReadJpegMetadataSegments(file, fromFile));
    std::fclose(file);
    for (const JpegMetadataSegments* s : {&fromMemory, &fromFile}) {
        EXPECT_EQ(s->exif, tiff);
        EXPECT_EQ(s->iptc, iptc);
        EXPECT_EQ(s->xmp, "<x:xmpmeta/>");
        EXPECT_EQ(s->comment, "a comment");
    }
}

TEST(JpegMetadataSegments, DamagedStreamsKeepTheSegmentsBeforeTheDamage)
{
    const std::vector<BYTE> jpeg = BuildJpeg(BuildTiff(true, {Ascii(271, "Maker")}), {}, {}, "after the EXIF");
    const std::size_t commentEnd = jpeg.size() - TinyJpeg().size() + 2;

    JpegMetadataSegments cut;
    ASSERT_TRUE(ReadJpegMetadataSegments(jpeg.data(), commentEnd - 3, cut));
    EXPECT_FALSE(cut.exif.empty());
    EXPECT_TRUE(cut.comment.empty());

    std::vector<BYTE> badLength = jpeg;
    badLength[4] = 0;
    badLength[5] = 1;  // a segment length below 2
    JpegMetadataSegments none;
    ASSERT_TRUE(ReadJpegMetadataSegments(badLength.data(), badLength.size(), none));
    EXPECT_TRUE(none.exif.empty());

    const BYTE notJpeg[] = {'G', 'I', 'F', '8'};
    EXPECT_FALSE(ReadJpegMetadataSegments(notJpeg, sizeof(notJpeg), none));

    // A Photoshop resource whose size runs past the segment.
    const BYTE resource[] = {'8', 'B', 'I', 'M', 4, 4, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF, 0x1C, 2, 5};
    EXPECT_TRUE(FindIptcResource(resource, sizeof(resource)).empty());
    const BYTE odd[] = {'8', 'B', 'I', 'M', 4, 4, 3, 'a', 'b', 'c', 0, 0, 0, 1, 0x1C};
    EXPECT_EQ(FindIptcResource(odd, sizeof(odd)), std::vector<BYTE>{0x1C});
}

}  // namespace

namespace {

std::vector<BYTE> ExtendedChunk(const std::string& digest, const std::string& packet, std::uint32_t offset,
                                std::uint32_t length)
{
    std::string body = std::string("http://ns.adobe.com/xmp/extension/\0", 35) + digest;
    for (std::uint32_t v : {static_cast<std::uint32_t>(packet.size()), offset})
        body += {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    body += offset < packet.size() ? packet.substr(offset, length) : std::string(length, 'x');
    return std::vector<BYTE>(body.begin(), body.end());
}

TEST(JpegMetadataSegments, JoinsTheExtendedPacketOnlyWhenEveryChunkArrived)
{
    const std::string digest = "0123456789ABCDEF0123456789ABCDEF";
    const std::string standard = "<x:xmpmeta><rdf:RDF><rdf:Description xmpNote:HasExtendedXMP='" + digest +
                                 "'/></rdf:RDF></x:xmpmeta>";
    const std::string extended = "<x:xmpmeta><rdf:RDF xmlns:rdf='r'><rdf:Description dc:x='1'/></rdf:RDF></x:xmpmeta>";
    auto build = [&](bool complete) {
        std::vector<BYTE> jpeg = BuildJpeg({}, {}, standard);
        std::vector<BYTE> tail(jpeg.begin() + 2, jpeg.end());
        jpeg.resize(2);
        AppendSegment(jpeg, 0xE1, {}, ExtendedChunk(digest, extended, 30, 1000));
        if (complete)
            AppendSegment(jpeg, 0xE1, {}, ExtendedChunk(digest, extended, 0, 30));
        AppendSegment(jpeg, 0xE1, {}, ExtendedChunk(digest, extended, 0xFFFFFFF0, 4));  // past its packet
        jpeg.insert(jpeg.end(), tail.begin(), tail.end());
        return jpeg;
    };
    JpegMetadataSegments joined;
    const std::vector<BYTE> complete = build(true);
    ASSERT_TRUE(ReadJpegMetadataSegments(complete.data(), complete.size(), joined));
    EXPECT_EQ(joined.xmp, "<x:xmpmeta><rdf:RDF><rdf:Description xmpNote:HasExtendedXMP='" + digest +
                              "'/><rdf:Description dc:x='1'/></rdf:RDF></x:xmpmeta>");
    JpegMetadataSegments partial;
    const std::vector<BYTE> missing = build(false);
    ASSERT_TRUE(ReadJpegMetadataSegments(missing.data(), missing.size(), partial));
    EXPECT_EQ(partial.xmp, standard);
}

}  // namespace
