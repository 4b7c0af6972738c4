// Writing metadata into existing files through the codec, read back by the
// codec's decoders and by Debian's exiv2 as an independent reader.
#include "CodecTestSupport.h"
#include "TestFiles.h"
#include "testing/ChildProcess.h"

#include "Libraries/metadata/tests/MetadataFixtures.h"
#include "metadata/exif/ExifReader.h"
#include "metadata/model/CMetadataItem.h"
#include "metadata/model/CMetadataList.h"
#include "metadata/model/MetadataKinds.h"
#include "metadata/tables/XmpNamespaces.h"
#include "metadata/write/MetadataListEdit.h"
#include "metadata/xmp/XmpPacket.h"
#include "metadata/xmp/XmpToolkit.h"

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <unistd.h>

using namespace codec_test;
namespace fs = std::filesystem;

namespace {

struct ListRelease {
    void operator()(CMetadataList* list) const { list->Release(); }
};
using ListPtr = std::unique_ptr<CMetadataList, ListRelease>;

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string RunCommand(const std::string& command)
{
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}

// exiv2's value of one key ("Xmp.xmp.Rating"), or empty.
std::string Exiv2Value(const fs::path& file, const std::string& key)
{
    std::string value = RunCommand("exiv2 -q -Pv -K " + key + " '" + file.string() + "' 2>/dev/null");
    while (!value.empty() && (value.back() == '\n' || value.back() == ' '))
        value.pop_back();
    return value;
}

bool HaveExiv2()
{
    return !RunCommand("command -v exiv2").empty();
}

std::string ItemText(const CMetadataList* list, const GUID& kind)
{
    CMetadataItem* item = FindMetadataItem(list, kind);
    if (!item)
        return {};
    std::string text(item->Bytes().begin(), item->Bytes().end());
    item->Release();
    return text;
}

std::string XmpValue(const std::string& packet, const std::string& path)
{
    return metadata_fixtures::XmpPropertyValues(packet, path);
}

const std::vector<XmpChange> kOwnFields = {
    {kDublinCoreNamespace, "dc:description", XmpChange::Form::kLangAlt, {"Harbour at dawn"}},
    {kXmpBasicNamespace, "xmp:Rating", XmpChange::Form::kSimple, {"3"}},
    {kDublinCoreNamespace, "dc:subject", XmpChange::Form::kBag, {"sea", "boats"}},
    {kPixoryNamespace, "pixory:DevelopSettings", XmpChange::Form::kSimple, {"exposure=+0.30;contrast=12"}},
    {kExifNamespace, "exif:GPSLatitude", XmpChange::Form::kSimple, {"43,17.5N"}},
    {kExifNamespace, "exif:GPSLongitude", XmpChange::Form::kSimple, {"5,22.0E"}},
    {kPhotoshopNamespace, "photoshop:City", XmpChange::Form::kSimple, {"Marseille"}},
};

MetadataTagEntry* Rational(std::uint16_t tag, std::vector<std::uint32_t> pairs)
{
    std::vector<BYTE> bytes;
    for (std::uint32_t v : pairs)
        bytes.insert(bytes.end(), {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)});
    return new MetadataTagEntry(tag, kExifRational, static_cast<std::uint32_t>(pairs.size() / 2), bytes);
}

class MetadataWrite : public CodecTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(RegisterProgramXmpNamespaces()); }
    static void TearDownTestSuite() { TerminateXmp(); }

    std::int32_t Write(const fs::path& path, CMetadataList* list)
    {
        return encoder_->SetMetadataList(path.wstring(), 0, list->Boundary(), 0);
    }

    ListPtr Read(const fs::path& path)
    {
        ListPtr list(new CMetadataList);
        void* handle = nullptr;
        EXPECT_EQ(OpenBytes(ReadFileBytes(path), &handle), 0);
        if (handle) {
            EXPECT_EQ(decoder_->GetMetadataList(handle, 0, 0, nullptr, list->Boundary()), 0);
            decoder_->CloseImage(handle);
        }
        return list;
    }

    // The file's own list with the caption, rating, keywords, develop
    // settings, GPS and city applied, and for formats with EXIF and IPTC
    // blocks the GPS position and city there too.
    ListPtr Edited(const fs::path& path, bool exif, bool iptc)
    {
        ListPtr current = Read(path);
        ExifMetadata exifChanges;
        if (exif) {
            exifChanges.AddSorted(new MetadataTagEntry(kGpsTagBase + 1, kExifAscii, "N", -1));
            exifChanges.AddSorted(Rational(kGpsTagBase + 2, {43, 1, 17, 1, 30, 1}));
            exifChanges.AddSorted(new MetadataTagEntry(0x010E, kExifAscii, "Harbour at dawn", -1));
        }
        IptcMetadata iptcChanges;
        if (iptc)
            iptcChanges.Add(new IptcItem(2, 90, {'M', 'a', 'r', 's', 'e', 'i', 'l', 'l', 'e'}));
        MetadataChanges changes;
        changes.exif = &exifChanges;
        changes.iptc = &iptcChanges;
        changes.xmp = kOwnFields;
        CMetadataList* updated = nullptr;
        EXPECT_EQ(UpdateMetadataList(current.get(), changes, &updated), MetadataEditResult::kOk);
        return ListPtr(updated);
    }

    testing_support::ScopedTempDir dir_;
};

}  // namespace

TEST_F(MetadataWrite, OwnFieldsGpsAndCityLandInEachFormatWithPixelsUnchanged)
{
    struct Case {
        const char* format;
        const char* extension;
        bool exif, iptc;
    } cases[] = {
        {"JPG", "jpg", true, true},
        {"PNG", "png", true, false},
        {"TIFF", "tif", true, true},
        {"ZVKC", "zvkc", true, true},
    };
    const std::vector<std::uint8_t> dib = MakeDib(24, 16, PixelFormatRGB24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        std::vector<std::uint8_t> encoded;
        ASSERT_EQ(Encode(MakeFormatCode(c.format), dib, nullptr, encoded), 0);
        const fs::path file = dir_ / (std::string("photo.") + c.extension);
        WriteBytes(file, encoded);
        const Decoded before = Decode(encoded);
        ASSERT_EQ(before.result, 0);

        ListPtr list = Edited(file, c.exif, c.iptc);
        ASSERT_EQ(Write(file, list.get()), 0);

        const std::vector<std::uint8_t> written = ReadFileBytes(file);
        EXPECT_EQ(Decode(written).dib, before.dib);
        ListPtr back = Read(file);
        const std::string xmp = ItemText(back.get(), MetadataKindGuid::Xmp);
        EXPECT_EQ(XmpValue(xmp, "dc:description"), "Harbour at dawn");
        EXPECT_EQ(XmpValue(xmp, "xmp:Rating"), "3");
        EXPECT_EQ(XmpValue(xmp, "dc:subject"), "sea|boats");
        EXPECT_EQ(XmpValue(xmp, "pixory:DevelopSettings"), "exposure=+0.30;contrast=12");
        EXPECT_EQ(XmpValue(xmp, "exif:GPSLatitude"), "43,17.5N");
        EXPECT_EQ(XmpValue(xmp, "photoshop:City"), "Marseille");
        if (c.iptc) {
            const std::string iptc = ItemText(back.get(), MetadataKindGuid::Iptc);
            EXPECT_NE(iptc.find("Marseille"), std::string::npos);
        }

        // The independent reader sees the same (it reads no ZVKC).
        if (HaveExiv2() && std::string(c.format) != "ZVKC") {
            EXPECT_EQ(Exiv2Value(file, "Xmp.xmp.Rating"), "3");
            EXPECT_EQ(Exiv2Value(file, "Xmp.dc.subject"), "sea, boats");
            EXPECT_EQ(Exiv2Value(file, "Xmp.photoshop.City"), "Marseille");
            if (c.iptc) {
                EXPECT_EQ(Exiv2Value(file, "Iptc.Application2.City"), "Marseille");
            }
            if (c.exif) {
                EXPECT_EQ(Exiv2Value(file, "Exif.GPSInfo.GPSLatitudeRef"), "N");
                EXPECT_EQ(Exiv2Value(file, "Exif.GPSInfo.GPSLatitude"), "43/1 17/1 30/1");
                EXPECT_EQ(Exiv2Value(file, "Exif.Image.ImageDescription"), "Harbour at dawn");
            }
        }
    }
}

namespace {

// exiv2's view of the maker note: its offset from the TIFF header, as its
// structure listing shows it, and its bytes.
struct MakerNoteView {
    std::string offset;
    std::string bytes;
};

MakerNoteView Exiv2MakerNote(const fs::path& file)
{
    MakerNoteView view;
    std::istringstream structure(RunCommand("exiv2 -pR '" + file.string() + "' 2>/dev/null"));
    std::string line;
    while (std::getline(structure, line)) {
        // "  address | tag | type | count | offset | value"
        if (line.find("0x927c") == std::string::npos)
            continue;
        std::vector<std::string> columns;
        std::istringstream fields(line);
        std::string column;
        while (std::getline(fields, column, '|'))
            columns.push_back(column);
        if (columns.size() >= 5)
            view.offset = columns[4];
    }
    view.bytes = Exiv2Value(file, "Exif.Photo.MakerNote");
    return view;
}

}  // namespace

// An EXIF edit leaves the maker note's bytes where they were, as an
// independent reader sees them.
TEST_F(MetadataWrite, ExifEditKeepsTheMakerNoteBytesAndOffset)
{
    using namespace metadata_fixtures;
    if (!HaveExiv2())
        GTEST_SKIP() << "exiv2 is not installed (scripts/install-deps.sh installs it)";
    const std::string makerNote("MKNT\0\1\2\3 offsets into the block follow 0123456789abcdef", 54);
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "II" : "MM");
        const std::vector<BYTE> tiff =
            BuildTiff(little, {Ascii(0x010F, "Maker"), Ascii(0x0110, "Model X")},
                      {Ascii(0x9003, "2024:05:06 07:08:09"), Undefined(0x927C, makerNote), Short(0x8827, {200})});
        const fs::path file = dir_ / (little ? "ii.jpg" : "mm.jpg");
        const std::vector<BYTE> jpeg = BuildJpeg(tiff, {}, {}, "old comment");
        WriteBytes(file, std::vector<std::uint8_t>(jpeg.begin(), jpeg.end()));
        const MakerNoteView before = Exiv2MakerNote(file);
        ASSERT_FALSE(before.offset.empty());
        ASSERT_FALSE(before.bytes.empty());

        ListPtr list = Edited(file, true, true);
        ASSERT_EQ(Write(file, list.get()), 0);

        const MakerNoteView after = Exiv2MakerNote(file);
        EXPECT_EQ(after.offset, before.offset);
        EXPECT_EQ(after.bytes, before.bytes);
        EXPECT_EQ(Exiv2Value(file, "Exif.Image.ImageDescription"), "Harbour at dawn");
        EXPECT_EQ(Exiv2Value(file, "Exif.Image.Model"), "Model X");
        EXPECT_EQ(Exiv2Value(file, "Exif.Photo.ISOSpeedRatings"), "200");
        EXPECT_EQ(Exiv2Value(file, "Exif.GPSInfo.GPSLatitudeRef"), "N");
        // The scan data from SOS on is the same, and so is the block's byte order.
        const std::vector<std::uint8_t> written = ReadFileBytes(file);
        const std::vector<BYTE> image = TinyJpeg();
        const BYTE sos[] = {0xFF, 0xDA};
        const auto scan = std::search(image.begin(), image.end(), sos, sos + 2);
        const std::size_t scanSize = static_cast<std::size_t>(image.end() - scan);
        ASSERT_GE(written.size(), scanSize);
        EXPECT_TRUE(std::equal(scan, image.end(), written.end() - static_cast<std::ptrdiff_t>(scanSize)));
        const auto exif = std::search(written.begin(), written.end(), tiff.begin(), tiff.begin() + 4);
        EXPECT_NE(exif, written.end());
    }
}

namespace {

ListPtr ExifList(const std::vector<BYTE>& block)
{
    ListPtr list(new CMetadataList);
    auto* item = new CMetadataItem(MetadataKindGuid::Exif, block);
    list->Add(item);
    item->Release();
    return list;
}

// The position of the value field of `tag` in a little-endian TIFF file's
// first directory, or 0.
std::size_t FirstDirectoryValueField(const std::vector<std::uint8_t>& file, std::uint16_t tag)
{
    auto u16 = [&](std::size_t at) { return std::uint32_t{file[at]} | std::uint32_t{file[at + 1]} << 8; };
    const std::size_t first = u16(4) | u16(6) << 16;
    for (std::size_t i = 0, count = u16(first); i < count; ++i)
        if (u16(first + 2 + 12 * i) == tag)
            return first + 2 + 12 * i + 8;
    return 0;
}

void PatchLittle32(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

// An EXIF block written into TIFF and ZVKC files: a new sub-directory and a
// new first directory appended, every old byte left where it was, and a
// second EXIF edit keeping the fields the first one wrote.
TEST_F(MetadataWrite, ExifSubDirectoryIsAppendedToTiffFiles)
{
    using namespace metadata_fixtures;
    const std::vector<std::uint8_t> dib = MakeDib(12, 10, PixelFormatRGB24);
    std::vector<std::uint8_t> tiff, zvkc;
    ASSERT_EQ(Encode(MakeFormatCode("TIFF"), dib, nullptr, tiff), 0);
    ASSERT_EQ(Encode(MakeFormatCode("ZVKC"), dib, nullptr, zvkc), 0);
    // Three layers: the pages after the first must stay chained.
    const std::wstring layeredPath = (dir_ / "layers.zvkc").wstring();
    IEP_TargetInfoW target{};
    target.formatCode = MakeFormatCode("ZVKC");
    target.path = layeredPath.c_str();
    void* handle = nullptr;
    ASSERT_EQ(encoder_->ImageEncodeStart(1, target, nullptr, &handle), 0);
    const std::vector<std::uint8_t> layers[] = {dib, MakeDib(8, 4, PixelFormatRGB24), MakeDib(5, 5, PixelFormatPalette8)};
    for (std::uint32_t i = 0; i < 3; ++i)
        ASSERT_EQ(encoder_->ImageEncodePage(handle, i, nullptr, PageOf(layers[i], "<Layer/>"), nullptr), 0);
    ASSERT_EQ(encoder_->ImageEncodeFinish(handle, 0), 0);
    const std::vector<std::uint8_t> layered = ReadFileBytes(dir_ / "layers.zvkc");
    struct Case {
        const char* name;
        std::vector<std::uint8_t> encoded;
        std::uint32_t pages;
    } cases[] = {{"TIFF", tiff, 1}, {"ZVKC", zvkc, 1}, {"ZVKC of three layers", layered, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t>& encoded = c.encoded;
        ASSERT_EQ(encoded[0], 'I');
        const fs::path file = dir_ / (std::string(c.name) + ".tif");
        WriteBytes(file, encoded);
        std::vector<std::vector<std::uint8_t>> pagesBefore;
        for (std::uint32_t page = 0; page < c.pages; ++page) {
            IDP_DecodeParams params{};
            params.page = page;
            const Decoded decoded = Decode(encoded, params);
            ASSERT_EQ(decoded.result, 0);
            pagesBefore.push_back(decoded.dib);
        }
        const std::vector<BYTE> block =
            BuildTiff(true, {Ascii(0x010F, "Maker"), Ascii(0x0110, "Model X")},
                      {Short(0x8827, {200}), Ascii(0x9003, "2024:05:06 07:08:09")});
        ListPtr exif = ExifList(block);
        ASSERT_EQ(Write(file, exif.get()), 0);
        std::vector<std::uint8_t> written = ReadFileBytes(file);
        // The old bytes are all still there; only the header points elsewhere.
        ASSERT_GT(written.size(), encoded.size());
        EXPECT_TRUE(std::equal(encoded.begin() + 8, encoded.end(), written.begin() + 8));

        // A second edit through the program's own list adds GPS and a caption.
        ListPtr edited = Edited(file, true, false);
        ASSERT_EQ(Write(file, edited.get()), 0);
        written = ReadFileBytes(file);
        for (std::uint32_t page = 0; page < c.pages; ++page) {
            IDP_DecodeParams params{};
            params.page = page;
            EXPECT_EQ(Decode(written, params).dib, pagesBefore[page]) << page;
        }
        ListPtr back = Read(file);
        CMetadataItem* item = FindMetadataItem(back.get(), MetadataKindGuid::Exif);
        ASSERT_NE(item, nullptr);
        const std::vector<BYTE> exifBack = item->Bytes();
        item->Release();
        const std::string text(exifBack.begin(), exifBack.end());
        for (const char* expected : {"Model X", "2024:05:06 07:08:09", "Harbour at dawn"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;

        // Named .tif, a layered file is a TIFF to the independent reader.
        if (HaveExiv2()) {
            EXPECT_EQ(Exiv2Value(file, "Exif.Image.Model"), "Model X");
            EXPECT_EQ(Exiv2Value(file, "Exif.Photo.ISOSpeedRatings"), "200");
            EXPECT_EQ(Exiv2Value(file, "Exif.Photo.DateTimeOriginal"), "2024:05:06 07:08:09");
            EXPECT_EQ(Exiv2Value(file, "Exif.Image.ImageDescription"), "Harbour at dawn");
            EXPECT_EQ(Exiv2Value(file, "Exif.GPSInfo.GPSLatitude"), "43/1 17/1 30/1");
        }
    }
}

// EXIF blocks that cannot be written into a TIFF file without moving or
// misreading something are refused, the file untouched.
TEST_F(MetadataWrite, UnwritableExifBlocksAreRefusedForTiff)
{
    using namespace metadata_fixtures;
    std::vector<std::uint8_t> tiff;
    ASSERT_EQ(Encode(MakeFormatCode("TIFF"), MakeDib(8, 8, PixelFormatRGB24), nullptr, tiff), 0);
    ASSERT_EQ(tiff[0], 'I');
    std::vector<BYTE> pointingOutside = BuildTiff(true, {Ascii(0x010F, "Maker")}, {Short(0x8827, {100})});
    pointingOutside.resize(pointingOutside.size() - 8);
    struct Case {
        const char* name;
        std::vector<BYTE> block;
    } cases[] = {
        {"the other byte order", BuildTiff(false, {Ascii(0x010F, "Maker")})},
        {"a maker note, whose inner offsets would move",
         BuildTiff(true, {Ascii(0x010F, "Maker")}, {Undefined(0x927C, std::string("MKNT offsets follow"))})},
        {"an image tag in its first directory", BuildTiff(true, {Short(0x0100, {4000})})},
        {"a sub-directory cut short", pointingOutside},
        {"not a TIFF block", {'E', 'x', 'i', 'f', 0, 0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / "refused.tif";
        WriteBytes(file, tiff);
        ListPtr list = ExifList(c.block);
        EXPECT_EQ(Write(file, list.get()), -7);
        EXPECT_EQ(ReadFileBytes(file), tiff);
    }
}

namespace {

ListPtr RatingList(const std::string& rating)
{
    std::string packet;
    EXPECT_EQ(UpdateXmpPacket("", {{kXmpBasicNamespace, "xmp:Rating", XmpChange::Form::kSimple, {rating}}},
                              XmpPacketForm::kEmbedded, packet),
              XmpWriteResult::kWritten);
    ListPtr list(new CMetadataList);
    auto* item = new CMetadataItem(MetadataKindGuid::Xmp, std::vector<BYTE>(packet.begin(), packet.end()));
    list->Add(item);
    item->Release();
    return list;
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size)
{
    bytes.resize(std::min(bytes.size(), size));
    return bytes;
}

std::vector<std::uint8_t> Flip(std::vector<std::uint8_t> bytes, std::size_t at)
{
    bytes[at] ^= 0xFF;
    return bytes;
}

}  // namespace

// Damaged containers are refused and left exactly as they were.
TEST_F(MetadataWrite, DamagedContainersFailCleanly)
{
    const std::vector<std::uint8_t> dib = MakeDib(8, 8, PixelFormatRGB24);
    std::vector<std::uint8_t> jpeg, png, tiff, gif;
    ASSERT_EQ(Encode(MakeFormatCode("JPG"), dib, nullptr, jpeg), 0);
    ASSERT_EQ(Encode(MakeFormatCode("PNG"), dib, nullptr, png), 0);
    ASSERT_EQ(Encode(MakeFormatCode("TIFF"), dib, nullptr, tiff), 0);
    ASSERT_EQ(Encode(MakeFormatCode("GIF"), MakeDib(8, 8, PixelFormatPalette8), nullptr, gif), 0);
    std::vector<std::uint8_t> pngTrailing = png;
    pngTrailing.insert(pngTrailing.end(), {'x', 'y'});
    std::vector<std::uint8_t> tiffLoop = tiff;
    tiffLoop[4] = 0xF0, tiffLoop[5] = 0xFF, tiffLoop[6] = 0xFF, tiffLoop[7] = 0x7F;
    std::vector<std::uint8_t> tiffWithExif;
    {
        const fs::path exifFile = dir_ / "with-exif.tif";
        WriteBytes(exifFile, tiff);
        using metadata_fixtures::Ascii;
        using metadata_fixtures::Short;
        ListPtr exif = ExifList(metadata_fixtures::BuildTiff(true, {Ascii(0x010F, "Maker")}, {Short(0x8827, {100})}));
        ASSERT_EQ(Write(exifFile, exif.get()), 0);
        tiffWithExif = ReadFileBytes(exifFile);
    }
    const std::size_t exifPointer = FirstDirectoryValueField(tiffWithExif, 0x8769);
    ASSERT_NE(exifPointer, 0u);
    std::vector<std::uint8_t> tiffExifOutside = tiffWithExif, tiffExifLoop = tiffWithExif;
    PatchLittle32(tiffExifOutside, exifPointer, 0x7FFFFFF0);
    PatchLittle32(tiffExifLoop, exifPointer, tiffWithExif[4] | tiffWithExif[5] << 8 | tiffWithExif[6] << 16);
    std::vector<std::uint8_t> jpegBadLength = jpeg;
    jpegBadLength[4] = 0xFF, jpegBadLength[5] = 0xFF;   // the first segment runs past the end
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::int32_t expected;
    } cases[] = {
        {"JPEG cut before its scan", Cut(jpeg, 40), -7},
        {"JPEG segment longer than the file", jpegBadLength, -7},
        {"JPEG signature only", {0xFF, 0xD8, 0xFF}, -7},
        {"PNG cut in a chunk", Cut(png, png.size() - 20), -7},
        {"PNG chunk with a wrong CRC", Flip(png, 29), -7},
        {"PNG with bytes after its end", pngTrailing, -7},
        {"TIFF first directory past the end", tiffLoop, -7},
        {"TIFF header only", Cut(tiff, 8), -7},
        {"TIFF EXIF directory past the end", tiffExifOutside, -7},
        {"TIFF EXIF directory pointing back at the first directory", tiffExifLoop, -7},
        {"GIF cut in its image", Cut(gif, gif.size() - 4), -7},
        {"not an image", {'h', 'e', 'l', 'l', 'o'}, -4},
        {"empty", {}, -4},
    };
    ListPtr list = RatingList("2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / "damaged";
        WriteBytes(file, c.bytes);
        EXPECT_EQ(Write(file, list.get()), c.expected);
        EXPECT_EQ(ReadFileBytes(file), c.bytes);
    }
}

TEST_F(MetadataWrite, RefusalsLeaveTheFileAlone)
{
    const std::vector<std::uint8_t> dib = MakeDib(8, 8, PixelFormatRGB24);
    std::vector<std::uint8_t> png;
    ASSERT_EQ(Encode(MakeFormatCode("PNG"), dib, nullptr, png), 0);
    ListPtr rating = RatingList("4");

    const fs::path missing = dir_ / "missing.png";
    EXPECT_EQ(Write(missing, rating.get()), -14);
    EXPECT_FALSE(fs::exists(missing));

    const fs::path readOnly = dir_ / "readonly.png";
    WriteBytes(readOnly, png);
    chmod(readOnly.c_str(), 0444);
    EXPECT_EQ(Write(readOnly, rating.get()), -5);
    EXPECT_EQ(ReadFileBytes(readOnly), png);

    fs::create_directory(dir_ / "locked");
    const fs::path inLockedFolder = dir_ / "locked" / "a.png";
    WriteBytes(inLockedFolder, png);
    chmod((dir_ / "locked").c_str(), 0555);
    EXPECT_EQ(Write(inLockedFolder, rating.get()), -5);
    EXPECT_EQ(ReadFileBytes(inLockedFolder), png);
    chmod((dir_ / "locked").c_str(), 0755);

    // PNG has no IPTC block: the whole write is refused.
    const fs::path plain = dir_ / "plain.png";
    WriteBytes(plain, png);
    ListPtr withIptc = RatingList("4");
    auto* iptc = new CMetadataItem(MetadataKindGuid::Iptc, std::vector<BYTE>{0x1C, 2, 90, 0, 1, 'x'});
    withIptc->Add(iptc);
    iptc->Release();
    EXPECT_EQ(Write(plain, withIptc.get()), -4);
    EXPECT_EQ(ReadFileBytes(plain), png);
}

TEST_F(MetadataWrite, SymbolicLinkStaysALinkToTheUpdatedFile)
{
    std::vector<std::uint8_t> jpeg;
    ASSERT_EQ(Encode(MakeFormatCode("JPG"), MakeDib(8, 8, PixelFormatRGB24), nullptr, jpeg), 0);
    fs::create_directory(dir_ / "library");
    const fs::path real = dir_ / "library" / "photo.jpg";
    const fs::path link = dir_ / "photo.jpg";
    WriteBytes(real, jpeg);
    fs::create_symlink(real, link);
    ListPtr rating = RatingList("5");
    ASSERT_EQ(Write(link, rating.get()), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(XmpValue(ItemText(Read(real).get(), MetadataKindGuid::Xmp), "xmp:Rating"), "5");
}

// Two writers at once: each write is whole, and the file ends with one of
// them, never a mixture.
TEST_F(MetadataWrite, TwoWritersAtOnceLeaveOneWholeResult)
{
    std::vector<std::uint8_t> jpeg;
    ASSERT_EQ(Encode(MakeFormatCode("JPG"), MakeDib(64, 64, PixelFormatRGB24), nullptr, jpeg), 0);
    const fs::path file = dir_ / "shared.jpg";
    WriteBytes(file, jpeg);
    const Decoded before = Decode(jpeg);
    ListPtr one = RatingList("1"), five = RatingList("5");
    std::int32_t results[2] = {0, 0};
    auto writer = [&](CMetadataList* list, std::int32_t& result) {
        for (int i = 0; i < 20 && result == 0; ++i)
            result = Write(file, list);
    };
    std::thread first(writer, one.get(), std::ref(results[0]));
    std::thread second(writer, five.get(), std::ref(results[1]));
    first.join();
    second.join();
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 0);
    const std::string rating = XmpValue(ItemText(Read(file).get(), MetadataKindGuid::Xmp), "xmp:Rating");
    EXPECT_TRUE(rating == "1" || rating == "5") << rating;
    EXPECT_EQ(Decode(ReadFileBytes(file)).dib, before.dib);
}

namespace {

std::size_t CountOf(const std::vector<std::uint8_t>& bytes, const std::string& text)
{
    std::size_t count = 0;
    for (auto at = bytes.begin();; ++at) {
        at = std::search(at, bytes.end(), text.begin(), text.end());
        if (at == bytes.end())
            return count;
        ++count;
    }
}

}  // namespace

// GIF carries XMP and a comment in extension blocks; a second write replaces
// them and the frames stay as they were.
TEST_F(MetadataWrite, GifTakesXmpAndCommentBesideUnchangedFrames)
{
    std::vector<std::uint8_t> gif;
    ASSERT_EQ(Encode(MakeFormatCode("GIF"), MakeDib(16, 8, PixelFormatPalette8), nullptr, gif), 0);
    const fs::path file = dir_ / "anim.gif";
    WriteBytes(file, gif);
    const Decoded before = Decode(gif);
    ASSERT_EQ(before.result, 0);
    for (const char* rating : {"2", "4"}) {
        ListPtr list = RatingList(rating);
        // A comment longer than one sub-block.
        const std::string comment = std::string("comment ") + rating + std::string(300, '.');
        auto* item = new CMetadataItem(MetadataKindGuid::Comment, std::vector<BYTE>(comment.begin(), comment.end()));
        list->Add(item);
        item->Release();
        ASSERT_EQ(Write(file, list.get()), 0);
        const std::vector<std::uint8_t> written = ReadFileBytes(file);
        EXPECT_EQ(Decode(written).dib, before.dib);
        EXPECT_EQ(CountOf(written, "XMP DataXMP"), 1u);
        EXPECT_EQ(CountOf(written, std::string("xmp:Rating=\"") + rating) +
                      CountOf(written, std::string("<xmp:Rating>") + rating),
                  1u);
        EXPECT_EQ(CountOf(written, "comment "), 1u);
        // The decoder gives both back, so a later write starts from them.
        ListPtr back = Read(file);
        EXPECT_EQ(XmpValue(ItemText(back.get(), MetadataKindGuid::Xmp), "xmp:Rating"), rating);
        EXPECT_EQ(ItemText(back.get(), MetadataKindGuid::Comment), comment);
    }
}

// A packet too large for one JPEG segment goes into extended XMP and reads
// back whole, so a later write cannot lose its properties.
TEST_F(MetadataWrite, LargeXmpIsCarriedAsExtendedXmpAndReadsBackWhole)
{
    std::vector<std::uint8_t> jpeg;
    ASSERT_EQ(Encode(MakeFormatCode("JPG"), MakeDib(8, 8, PixelFormatRGB24), nullptr, jpeg), 0);
    const fs::path file = dir_ / "large.jpg";
    WriteBytes(file, jpeg);
    std::vector<std::string> keywords;
    for (int i = 0; i < 6000; ++i)
        keywords.push_back("keyword number " + std::to_string(i));
    std::string packet;
    ASSERT_EQ(UpdateXmpPacket("",
                              {{kDublinCoreNamespace, "dc:subject", XmpChange::Form::kBag, keywords},
                               {kXmpBasicNamespace, "xmp:CreatorTool", XmpChange::Form::kSimple, {"scanner 2"}}},
                              XmpPacketForm::kEmbedded, packet),
              XmpWriteResult::kWritten);
    ASSERT_GT(packet.size(), 150000u);
    ListPtr list(new CMetadataList);
    auto* item = new CMetadataItem(MetadataKindGuid::Xmp, std::vector<BYTE>(packet.begin(), packet.end()));
    list->Add(item);
    item->Release();
    ASSERT_EQ(Write(file, list.get()), 0);

    ListPtr later = Edited(file, false, false);
    ASSERT_EQ(Write(file, later.get()), 0);
    const std::string back = ItemText(Read(file).get(), MetadataKindGuid::Xmp);
    auto countSubjects = [](const std::string& xmp) {
        const std::string values = XmpValue(xmp, "dc:subject");
        return values.empty() ? 0 : static_cast<std::size_t>(std::count(values.begin(), values.end(), '|')) + 1;
    };
    const std::size_t subjects = countSubjects(back);
    // The later edit replaced the keywords with its own two; what it did not
    // touch stayed.
    EXPECT_EQ(subjects, 2u);
    EXPECT_EQ(XmpValue(back, "xmp:Rating"), "3");
    EXPECT_EQ(XmpValue(back, "xmp:CreatorTool"), "scanner 2");

    // Every one of the many keywords reads back.
    ASSERT_EQ(Write(file, list.get()), 0);
    EXPECT_EQ(countSubjects(ItemText(Read(file).get(), MetadataKindGuid::Xmp)), keywords.size());
}

// Removing metadata: the stripped list takes the EXIF block and the EXIF
// part of the XMP out of the file and leaves the rest.
TEST_F(MetadataWrite, StrippedListRemovesExifFromTheFile)
{
    using namespace metadata_fixtures;
    const fs::path file = dir_ / "strip.jpg";
    const std::vector<BYTE> jpeg = BuildJpeg(BuildTiff(true, {Ascii(0x010F, "Maker")}), {}, {}, "kept comment");
    WriteBytes(file, std::vector<std::uint8_t>(jpeg.begin(), jpeg.end()));
    ListPtr edited = Edited(file, false, false);
    ASSERT_EQ(Write(file, edited.get()), 0);

    ListPtr current = Read(file);
    ListPtr stripped(StripMetadataList(current.get(), kStripExif));
    ASSERT_NE(stripped, nullptr);
    ASSERT_EQ(Write(file, stripped.get()), 0);
    ListPtr back = Read(file);
    EXPECT_FALSE(back->HoldsKind(MetadataKindGuid::Exif));
    EXPECT_EQ(ItemText(back.get(), MetadataKindGuid::Comment), "kept comment");
    const std::string xmp = ItemText(back.get(), MetadataKindGuid::Xmp);
    EXPECT_EQ(XmpValue(xmp, "exif:GPSLatitude"), "");
    EXPECT_EQ(XmpValue(xmp, "xmp:Rating"), "3");
    if (HaveExiv2()) {
        EXPECT_EQ(Exiv2Value(file, "Exif.Image.Make"), "");
        EXPECT_EQ(Exiv2Value(file, "Xmp.photoshop.City"), "Marseille");
    }
}

namespace {

// The packet of a rating, written without the toolkit so that a child
// process needs nothing but the module.
std::vector<BYTE> RatingPacket(char rating)
{
    const std::string packet =
        std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                    "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmp:Rating='") +
        rating + "'/></rdf:RDF></x:xmpmeta>";
    return std::vector<BYTE>(packet.begin(), packet.end());
}

// The child job: started with PIXORY_METADATA_WRITE_CHILD=<path>, it loads
// the module and rewrites the file's rating, 1 and 5 in turn, until killed.
int RunWritingChild()
{
    const char* path = std::getenv("PIXORY_METADATA_WRITE_CHILD");
    if (!path)
        return 0;
    PlugInHostContext& host = HostContext();
    std::strcpy(host.initBlock.companyName, "Zvk Systems");
    std::strcpy(host.initBlock.applicationName, "Pixory Keystone");
    host.initBlock.quiet = 1;
    IE_PlugIn encoder(ModulePath(), false);
    if (encoder.Load() != PlugIn::kLoaded)
        _exit(2);
    CMetadataList* lists[2] = {new CMetadataList, new CMetadataList};
    for (int i = 0; i < 2; ++i) {
        auto* item = new CMetadataItem(MetadataKindGuid::Xmp, RatingPacket(i == 0 ? '1' : '5'));
        lists[i]->Add(item);
        item->Release();
    }
    const std::string text = path;
    const std::wstring wide(text.begin(), text.end());
    for (int i = 0;; i = 1 - i)
        encoder.SetMetadataList(wide, 0, lists[i]->Boundary(), 0);
}

[[maybe_unused]] const int kWritingChild = RunWritingChild();

}  // namespace

// A writer killed at random moments leaves the file whole: the same pixels
// and one of the two ratings, never a damaged file.
TEST_F(MetadataWrite, KillNineDuringWritesLeavesTheFileWhole)
{
    std::vector<std::uint8_t> jpeg;
    ASSERT_EQ(Encode(MakeFormatCode("JPG"), MakeDib(128, 96, PixelFormatRGB24), nullptr, jpeg), 0);
    const fs::path file = dir_ / "killed.jpg";
    WriteBytes(file, jpeg);
    const Decoded before = Decode(jpeg);
    std::mt19937 random(9);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int rated = 0;
    for (int round = 0; round < 100; ++round) {
        testing_support::ChildProcess child({"PIXORY_METADATA_WRITE_CHILD=" + file.string()});
        ASSERT_TRUE(child.Started());
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        child.Signal(SIGKILL);
        int status = 0;
        ASSERT_TRUE(child.Wait(status, std::chrono::seconds(10)));
        const std::vector<std::uint8_t> now = ReadFileBytes(file);
        ASSERT_EQ(Decode(now).dib, before.dib) << "round " << round;
        const std::string rating = XmpValue(ItemText(Read(file).get(), MetadataKindGuid::Xmp), "xmp:Rating");
        ASSERT_TRUE(rating.empty() || rating == "1" || rating == "5") << "round " << round << ": " << rating;
        rated += !rating.empty();
    }
    EXPECT_GT(rated, 0);   // the writes did happen
}
