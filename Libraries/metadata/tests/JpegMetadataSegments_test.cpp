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
