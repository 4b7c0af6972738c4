// Maker notes kept in DNG private data: the four layouts converters write,
// with the lengths they may lie about, and the maker note of an embedded
// JPEG picture read through the standard codec.
#include "imagesource/makernote/DngMakerNote.h"
#include "imagesource/makernote/EmbeddedJpegMakerNote.h"
#include "imagesource/tests/ImageTestSupport.h"
#include "metadata/exif/ExifMetadata.h"
#include "metadata/makernotes/MakerNoteTables.h"
#include "metadata/tests/MakerNoteFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace metadata_fixtures;
using namespace maker_note_fixtures;

namespace {

using Bytes = std::vector<BYTE>;

void PutBig32(Bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(BYTE(v >> shift));
}

void PutBig16(Bytes& out, std::uint32_t v)
{
    out.push_back(BYTE(v >> 8));
    out.push_back(BYTE(v));
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// "Adobe", "MakN", the count, the byte order, the note's original offset,
// then the note.
Bytes AdobeMakN(const Bytes& note, const char* order, std::uint32_t originalOffset, std::int64_t countChange = 0)
{
    Bytes out = Text(std::string("Adobe\0MakN", 10));
    PutBig32(out, static_cast<std::uint32_t>(std::int64_t(note.size()) + 6 + countChange));
    out.push_back(BYTE(order[0]));
    out.push_back(BYTE(order[1]));
    PutBig32(out, originalOffset);
    out.insert(out.end(), note.begin(), note.end());
    return out;
}

struct PictureEntry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    Bytes value;
};

// "Adobe", the block name, its length, "MM", the entry count and entries.
Bytes AdobePictureList(const char* name, const std::vector<PictureEntry>& entries, std::int64_t lengthChange = 0)
{
    Bytes body = Text("MM");
    PutBig16(body, static_cast<std::uint32_t>(entries.size()));
    for (const PictureEntry& entry : entries) {
        PutBig16(body, entry.tag);
        PutBig16(body, entry.type);
        PutBig32(body, entry.count);
        body.insert(body.end(), entry.value.begin(), entry.value.end());
    }
    Bytes out = Text(std::string("Adobe\0", 6) + name);
    PutBig32(out, static_cast<std::uint32_t>(std::int64_t(body.size()) + lengthChange));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

ExifMetadata* CameraExif(const std::string& make, const std::string& model, const Bytes& privateData)
{
    auto* exif = new ExifMetadata;
    if (!make.empty())
        exif->AddSorted(new MetadataTagEntry(271, 2, make.c_str(), -1));
    if (!model.empty())
        exif->AddSorted(new MetadataTagEntry(272, 2, model.c_str(), -1));
    exif->AddSorted(new MetadataTagEntry(50740, 1, static_cast<std::uint32_t>(privateData.size()), privateData));
    return exif;
}

struct Extracted {
    int result = 0;
    int kind = 0;
    Bytes block;
    std::map<std::wstring, std::wstring> fields;
};

Extracted Extract(const ExifMetadata* exif)
{
    StringTable names, values;
    Extracted out;
    BYTE* block = reinterpret_cast<BYTE*>(1);
    std::uint32_t length = 99;
    out.result = ExtractDngMakerNote(exif, &names, &values, nullptr, &out.kind, &block, &length);
    EXPECT_TRUE(names.OwnsElements() || exif == nullptr);
    if (block)
        out.block.assign(block, block + length);
    else
        EXPECT_EQ(length, 0u);
    delete[] block;
    for (int i = 0; i < names.GetCount() && i < values.GetCount(); ++i)
        out.fields[names.GetAt(i)] = values.GetAt(i);
    return out;
}

Extracted Extract(const std::string& make, const std::string& model, const Bytes& privateData)
{
    std::unique_ptr<ExifMetadata> exif(CameraExif(make, model, privateData));
    return Extract(exif.get());
}

std::int32_t Word(const Bytes& block, int index)
{
    std::int32_t value = 0;
    std::memcpy(&value, block.data() + 4 * index, 4);
    return value;
}

const std::string kOwner = "a text longer than four bytes";

Bytes CanonNote(bool little, std::uint32_t base)
{
    return BuildMakerNote("", little, {Short(0x0010, {42}), Ascii(0x0009, kOwner)}, base);
}

// "PENTAX " or "SAMSUNG" with a zero, the byte order and a directory whose
// offsets count from the private data's first byte.
Bytes MakerPrivateData(const std::string& name, bool little)
{
    return BuildMakerNote(name + std::string(1, '\0') + (little ? "II" : "MM"), little,
                          {Short(0x0008, {2}), Ascii(0x0229, kOwner)});
}

TEST(ExtractDngMakerNote, AdobeMakerNoteBlockKeepsItsByteOrderAndOriginalOffset)
{
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "II" : "MM");
        const Bytes note = CanonNote(little, 5000);
        const Extracted e = Extract("Canon", "Canon EOS 5D", AdobeMakN(note, little ? "II" : "MM", 5000));
        ASSERT_EQ(e.result, 1);
        EXPECT_EQ(e.kind, kMakerNoteCanon);
        ASSERT_EQ(e.block.size(), 8 + note.size());
        EXPECT_EQ(Word(e.block, 0), little ? 1 : 0);
        EXPECT_EQ(Word(e.block, 1), 5000);
        EXPECT_TRUE(std::equal(note.begin(), note.end(), e.block.begin() + 8));
        EXPECT_EQ(e.fields.at(L"Owner Name"), std::wstring(kOwner.begin(), kOwner.end()));
        EXPECT_EQ(e.fields.at(L"Model ID"), L"42");
    }
}

TEST(ExtractDngMakerNote, MakerPrivateDataGetsThePrefixedNoteAtBaseFour)
{
    struct Case { const char* make; const char* model; const char* name; bool little; };
    const Case cases[] = {
        {"PENTAX", "PENTAX K10D", "PENTAX ", false},
        {"PENTAX", "PENTAX K10D", "PENTAX ", true},
        {"SAMSUNG TECHWIN", "Samsung GX10", "SAMSUNG", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.little ? " II" : " MM"));
        const Bytes p = MakerPrivateData(c.name, c.little);
        const Extracted e = Extract(c.make, c.model, p);
        ASSERT_EQ(e.result, 1);
        EXPECT_EQ(e.kind, kMakerNotePentax);
        ASSERT_EQ(e.block.size(), 8 + 4 + p.size() - 8);
        EXPECT_EQ(Word(e.block, 0), c.little ? 1 : 0);
        EXPECT_EQ(Word(e.block, 1), 4);
        EXPECT_EQ(Bytes(e.block.begin() + 8, e.block.begin() + 12), Text(std::string("AOC\0", 4)));
        EXPECT_TRUE(std::equal(p.begin() + 8, p.end(), e.block.begin() + 12));
        EXPECT_EQ(e.fields.at(L"Quality"), L"Best");
        EXPECT_EQ(e.fields.at(L"Serial Number"), std::wstring(kOwner.begin(), kOwner.end()));
    }
}

TEST(ExtractDngMakerNote, MalformedOrUnknownPrivateDataGivesNothing)
{
    const Bytes note = CanonNote(true, 0);
    struct Case { const char* what; std::string make; std::string model; Bytes p; };
    const Case cases[] = {
        {"count of 6", "Canon", "", AdobeMakN(note, "II", 0, -std::int64_t(note.size()))},
        {"count beyond the private data", "Canon", "", AdobeMakN(note, "II", 0, 1)},
        {"no more than 20 bytes", "Canon", "", [&] { Bytes p = AdobeMakN(note, "II", 0); p.resize(20); return p; }()},
        {"unknown block name", "Canon", "", Join({Text(std::string("Adobe\0Xyzw", 10)), Bytes(30, 0)})},
        {"other model of the twin maker", "SAMSUNG", "SAMSUNG NX10", MakerPrivateData("SAMSUNG", true)},
        {"name without its zero", "PENTAX", "", Join({Text("PENTAX MM"), Bytes(20, 0)})},
        {"maker data too short", "PENTAX", "", Text(std::string("PENTAX \0MM", 10))},
        {"unknown private data", "Canon", "", Text("some converter's own data")},
        {"no make", "", "", AdobeMakN(note, "II", 0)},
        {"no private data bytes", "Canon", "", {}},
        {"a note the decoder does not know", "Zvk Camera Works", "", AdobeMakN(note, "II", 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Extracted e = Extract(c.make, c.model, c.p);
        EXPECT_EQ(e.result, 0);
        EXPECT_TRUE(e.block.empty());
    }
    EXPECT_EQ(Extract(nullptr).result, 0);
}

TEST(ExtractDngMakerNote, EveryTruncationOfTheMakerLayoutsIsSafe)
{
    const Bytes layouts[] = {AdobeMakN(CanonNote(true, 100), "II", 100), MakerPrivateData("PENTAX ", false)};
    for (const Bytes& full : layouts) {
        for (std::size_t n = 0; n < full.size(); ++n) {
            const Extracted e = Extract("PENTAX", "", Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)));
            if (e.result) {
                EXPECT_EQ(Word(e.block, 1), full[0] == 'A' ? 100 : 4);
            }
        }
    }
}

class EmbeddedPictureTest : public image_test::ImageTest {
protected:
    void SetUp() override { StartHost({"IDE_ZvkStd"}); }

    static Bytes CanonJpeg(bool little, std::uint32_t* noteOffset = nullptr)
    {
        return BuildJpeg(BuildTiffWithMakerNote(
            little, "Canon", "Canon EOS", [little](std::uint32_t base) { return CanonNote(little, base); }, noteOffset));
    }
};

TEST_F(EmbeddedPictureTest, ReadsTheNoteAndItsOffsetFromTheExifBlock)
{
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "II" : "MM");
        std::uint32_t built = 0;
        const Bytes jpeg = CanonJpeg(little, &built);
        BYTE* note = nullptr;
        std::uint32_t length = 0;
        std::int32_t offset = -1;
        BOOL noteLittle = 7;
        ReadMakerNoteFromEmbeddedJpeg(jpeg.data(), static_cast<std::uint32_t>(jpeg.size()), &note, &length, &offset,
                                      &noteLittle);
        ASSERT_NE(note, nullptr);
        const std::unique_ptr<BYTE[]> owner(note);
        EXPECT_EQ(Bytes(note, note + length), CanonNote(little, built));
        EXPECT_EQ(offset, std::int32_t(built));
        EXPECT_EQ(noteLittle, little ? TRUE : FALSE);
    }

    // Without EXIF, or without a note, nothing is touched.
    const Bytes plain = BuildJpeg(BuildTiff(true, {Ascii(271, "Canon")}, {Short(0x8827, {100})}));
    for (const Bytes& picture : {TinyJpeg(), plain, Text("not a picture")}) {
        BYTE* none = reinterpret_cast<BYTE*>(1);
        std::uint32_t noneLength = 7;
        std::int32_t noneOffset = 9;
        ReadMakerNoteFromEmbeddedJpeg(picture.data(), static_cast<std::uint32_t>(picture.size()), &none, &noneLength,
                                      &noneOffset);
        EXPECT_EQ(none, reinterpret_cast<BYTE*>(1));
        EXPECT_EQ(noneLength, 7u);
        EXPECT_EQ(noneOffset, 9);
    }
}

TEST_F(EmbeddedPictureTest, PictureListBlocksGiveTheEmbeddedPicturesNote)
{
    const PictureEntry before = {12, 3, 2, {0, 1, 0, 2}};
    const PictureEntry unknownType = {13, 99, 1000, {}};
    // Both byte orders: the picture's EXIF order is the note's.
    for (bool little : {false, true}) {
        const Bytes littleJpeg = CanonJpeg(little);
        const PictureEntry picture = {46, 7, static_cast<std::uint32_t>(littleJpeg.size()), littleJpeg};
        for (const char* name : {"Pano", "CRW "}) {
            SCOPED_TRACE(std::string(name) + (little ? " II" : " MM"));
            const Extracted e = Extract("Canon", "", AdobePictureList(name, {before, unknownType, picture}));
            ASSERT_EQ(e.result, 1);
            EXPECT_EQ(Word(e.block, 0), little ? 1 : 0);
            EXPECT_GT(Word(e.block, 1), 8);
            EXPECT_EQ(e.fields.at(L"Owner Name"), std::wstring(kOwner.begin(), kOwner.end()));
        }
    }

    const Bytes jpeg = CanonJpeg(false);
    const std::uint32_t jpegSize = static_cast<std::uint32_t>(jpeg.size());
    const PictureEntry picture = {46, 7, jpegSize, jpeg};

    struct Case { const char* what; Bytes p; };
    const Case cases[] = {
        {"list ends before the picture", AdobePictureList("Pano", {before})},
        {"entry count beyond the list", [&] { Bytes p = AdobePictureList("Pano", {before}); p[17] = 2; return p; }()},
        {"length that is not the block's", AdobePictureList("Pano", {before, picture}, -1)},
        {"picture value beyond the list", AdobePictureList("Pano", {before, {46, 7, jpegSize + 1, jpeg}})},
        {"value count that overflows", AdobePictureList("Pano", {{12, 12, 0x80000000u, {}}, picture})},
        {"picture of an unknown type", AdobePictureList("Pano", {{46, 0, 1, {}}, picture})},
        {"picture no decoder accepts", AdobePictureList("CRW ", {{46, 7, 30, Bytes(30, 0x55)}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Extract("Canon", "", c.p).result, 0);
    }
}

}  // namespace
