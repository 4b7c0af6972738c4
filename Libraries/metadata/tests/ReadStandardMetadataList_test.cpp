#include "metadata/model/CMetadataItem.h"
#include "metadata/model/MetadataKinds.h"
#include "metadata/model/ReadStandardMetadataList.h"
#include "metadata/tests/MetadataFixtures.h"
#include "metadata/xmp/XmpSidecar.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace metadata_fixtures;

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string KindText(CMetadataList* list, const GUID& kind)
{
    CMetadataItem* item = FindMetadataItem(list, kind);
    if (!item)
        return "<none>";
    std::string text(item->Bytes().begin(), item->Bytes().end());
    item->Release();
    return text;
}

TEST(XmpSidecar, WritesTheAppendedNameAndReadsEitherPreferringIt)
{
    testing_support::ScopedTempDir dir;
    const std::wstring image = (dir / "IMG_1.CR2").wstring();
    EXPECT_EQ(XmpSidecarPath(image), image + L".xmp");
    EXPECT_EQ(FindXmpSidecar(image), L"");
    WriteFile(dir / "IMG_1.xmp", "replaced");
    EXPECT_EQ(FindXmpSidecar(image), (dir / "IMG_1.xmp").wstring());
    WriteFile(dir / "IMG_1.CR2.xmp", "appended");
    EXPECT_EQ(FindXmpSidecar(image), image + L".xmp");
    // A file without an extension, or a hidden file, has only the appended name.
    EXPECT_EQ(FindXmpSidecar((dir / ".xmp").wstring()), L"");
}

TEST(ReadStandardMetadataList, TakesTheJpegSegmentsAndTheSidecarWhenTheFileHasNoXmp)
{
    testing_support::ScopedTempDir dir;
    const std::vector<BYTE> tiff = BuildTiff(true, {Ascii(271, "Maker")});
    const std::vector<BYTE> jpeg = BuildJpeg(tiff, BuildIptc({{2, 5, "Title"}}));
    WriteFile(dir / "a.jpg", std::string(jpeg.begin(), jpeg.end()));
    WriteFile(dir / "a.xmp", "<x:xmpmeta/>");

    CMetadataList* list = new CMetadataList;
    EXPECT_EQ(ReadStandardMetadataList((dir / "a.jpg").wstring(), list), 3);
    EXPECT_EQ(KindText(list, MetadataKindGuid::Exif), std::string(tiff.begin(), tiff.end()));
    EXPECT_EQ(KindText(list, MetadataKindGuid::Xmp), "<x:xmpmeta/>");
    EXPECT_EQ(ReadStandardMetadataList((dir / "missing.jpg").wstring(), list), 0);
    list->Release();
}

}  // namespace
