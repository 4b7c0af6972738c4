// Maker notes of every maker layout, made by the tests, decoded to the
// expected field names and texts; lens identifiers; notes that lie about
// their counts and offsets.
#include "metadata/makernotes/DecodeMakerNote.h"
#include "metadata/makernotes/MakerNoteTables.h"
#include "metadata/tests/MakerNoteFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

using namespace metadata_fixtures;
using namespace maker_note_fixtures;

namespace {

struct Decoded {
    int result = 0;
    int kind = 0;
    std::map<std::wstring, std::wstring> fields;
};

Decoded Decode(const std::vector<BYTE>& note, const wchar_t* make, std::int64_t base = 0, bool exifLittle = true)
{
    StringTable names, values;
    names.SetOwnsElements(TRUE);
    values.SetOwnsElements(TRUE);
    Decoded decoded;
    BYTE* converted = reinterpret_cast<BYTE*>(1);
    std::uint32_t convertedLength = 7;
    decoded.result = DecodeMakerNote(nullptr, note.data(), static_cast<std::uint32_t>(note.size()), make, L"", base,
                                     exifLittle, nullptr, &names, &values, &decoded.kind, 1, &converted,
                                     &convertedLength);
    EXPECT_EQ(converted, nullptr);
    EXPECT_EQ(convertedLength, 0u);
    EXPECT_EQ(names.GetCount(), values.GetCount());
    for (int i = 0; i < names.GetCount(); ++i)
        decoded.fields[names.GetAt(i)] = values.GetAt(i);
    return decoded;
}

struct LayoutCase {
    const char* what;
    const wchar_t* make;
    std::int64_t base;
    bool exifLittle;
    std::function<std::vector<BYTE>(std::int64_t base)> note;
    int kind;
    std::map<std::wstring, std::wstring> expected;
};

const std::string kLongText = "a text longer than four bytes";

std::vector<LayoutCase> LayoutCases()
{
    return {
        {"no header, offsets from the TIFF header, EXIF order", L"Canon", 1000, true,
         [](std::int64_t base) {
             return BuildMakerNote("", true,
                                   {Short(0x0001, {0, 1, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 50, 18}),
                                    Short(0x0004, {0, 0, 0, 0, 0, 0, 0, 8}), Ascii(0x0006, "IMG:EOS " + kLongText),
                                    Ascii(0x0009, kLongText), Long(0x000C, {123456})},
                                   std::uint32_t(base));
         },
         kMakerNoteCanon,
         {{L"Macro Mode", L"Macro"}, {L"Quality", L"Fine"}, {L"Flash Mode", L"Off"}, {L"Drive Mode", L"Single-frame"},
          {L"Focus Mode", L"AI Servo AF"}, {L"Lens", L"CANON_1"},
          {L"Long Focal Length", L"50"}, {L"Short Focal Length", L"18"}, {L"White Balance", L"Shade"},
          {L"Image Type", L"IMG:EOS a text longer than four bytes"}, {L"Owner Name", L"a text longer than four bytes"},
          {L"Serial Number", L"123456"}}},
        {"big-endian EXIF", L"Canon", 500, false,
         [](std::int64_t base) { return BuildMakerNote("", false, {Ascii(0x0009, kLongText)}, std::uint32_t(base)); },
         kMakerNoteCanon, {{L"Owner Name", L"a text longer than four bytes"}}},
        {"own TIFF header, big-endian in a little-endian EXIF", L"NIKON CORPORATION", 4000, true,
         [](std::int64_t) {
             return BuildMakerNoteWithTiffHeader(std::string("Nikon\0\x02\x10\0\0", 10), false,
                                                 {Undefined(0x0001, "0210"), Ascii(0x0004, "FINE   "),
                                                  Ascii(0x0005, "SUNNY       "), Ascii(0x001D, "3001234")});
         },
         kMakerNoteNikon,
         {{L"Maker Note Version", L"0210"}, {L"Quality", L"FINE"}, {L"White Balance", L"SUNNY"},
          {L"Serial Number", L"3001234"}}},
        {"short header, offsets from the TIFF header", L"NIKON", 300, false,
         [](std::int64_t base) {
             return BuildMakerNote(std::string("Nikon\0\x01\0", 8), false, {Ascii(0x0004, kLongText)},
                                   std::uint32_t(base));
         },
         kMakerNoteNikon, {{L"Quality", L"a text longer than four bytes"}}},
        {"header with a pointer, offsets from the note, always little-endian", L"FUJIFILM", 999, false,
         [](std::int64_t) {
             return BuildMakerNote(std::string("FUJIFILM\x0c\0\0\0", 12), true,
                                   {Undefined(0x0000, "0130"), Ascii(0x1000, "NORMAL "), Short(0x1002, {512}),
                                    Ascii(0x0010, kLongText)});
         },
         kMakerNoteFujifilm,
         {{L"Version", L"0130"}, {L"Quality", L"NORMAL"}, {L"White Balance", L"Cloudy"},
          {L"Internal Serial Number", L"a text longer than four bytes"}}},
        {"header with its own byte order, offsets from the note", L"OLYMPUS IMAGING CORP.", 77, false,
         [](std::int64_t) {
             return BuildMakerNote(std::string("OLYMPUS\0II\x03\0", 12), true,
                                   {Short(0x0201, {3}), Ascii(0x0207, kLongText)});
         },
         kMakerNoteOlympus, {{L"Quality", L"SHQ"}, {L"Camera Type", L"a text longer than four bytes"}}},
        {"older header, offsets from the TIFF header", L"OLYMPUS OPTICAL CO.,LTD", 600, true,
         [](std::int64_t base) {
             return BuildMakerNote(std::string("OLYMP\0\x01\0", 8), true, {Ascii(0x0207, kLongText)},
                                   std::uint32_t(base));
         },
         kMakerNoteOlympus, {{L"Camera Type", L"a text longer than four bytes"}}},
        {"header with its own order, offsets from the TIFF header", L"PENTAX Corporation", 250, true,
         [](std::int64_t base) {
             return BuildMakerNote(std::string("AOC\0MM", 6), false,
                                   {Short(0x0008, {2}), Short(0x0019, {1}), Byte(0x003F, {3, 0}),
                                    Ascii(0x0229, kLongText)},
                                   std::uint32_t(base));
         },
         kMakerNotePentax,
         {{L"Quality", L"Best"}, {L"White Balance", L"Daylight"}, {L"Lens", L"PENTAX_768"},
          {L"Serial Number", L"a text longer than four bytes"}}},
        {"twin camera of another maker with the same header", L"SAMSUNG TECHWIN", 40, true,
         [](std::int64_t base) {
             return BuildMakerNote(std::string("AOC\0II", 6), true, {Short(0x0008, {1})}, std::uint32_t(base));
         },
         kMakerNotePentax, {{L"Quality", L"Better"}}},
        {"six-byte header", L"CASIO COMPUTER CO.,LTD.", 128, false,
         [](std::int64_t base) {
             return BuildMakerNote(std::string("QVC\0\0\0", 6), false, {Short(0x0008, {3}), Ascii(0x2001, kLongText)},
                                   std::uint32_t(base));
         },
         kMakerNoteCasio, {{L"Quality Mode", L"Fine"}, {L"First Name", L"a text longer than four bytes"}}},
        {"twelve-byte header", L"SONY", 2000, true,
         [](std::int64_t base) {
             return BuildMakerNote(std::string("SONY DSC \0\0\0", 12), true,
                                   {Short(0x0115, {6}), Long(0xB027, {2}), Long(0xB000, {3, 0, 0, 0})},
                                   std::uint32_t(base));
         },
         kMakerNoteSony, {{L"White Balance", L"Cloudy"}, {L"Lens", L"SONY_2"}, {L"File Format", L"3 0 0 0"}}},
        {"maker name with a header of blanks", L"Panasonic", 64, true,
         [](std::int64_t base) {
             return BuildMakerNote(std::string("Panasonic\0\0\0", 12), true,
                                   {Short(0x0003, {3}), Ascii(0x0051, "LUMIX G VARIO 14-42/F3.5-5.6")},
                                   std::uint32_t(base));
         },
         kMakerNotePanasonic, {{L"White Balance", L"Cloudy"}, {L"Lens Type", L"LUMIX G VARIO 14-42/F3.5-5.6"}}},
        {"no header, offsets from the note", L"SAMSUNG", 5000, true,
         [](std::int64_t) {
             return BuildMakerNote("", true, {Undefined(0x0001, "0100"), Long(0xA003, {2}), Ascii(0xA002, kLongText)});
         },
         kMakerNoteSamsung,
         {{L"Maker Note Version", L"0100"}, {L"Lens", L"SAMSUNG_2"}, {L"Serial Number", L"a text longer than four bytes"}}},
        {"ten-byte header", L"SIGMA", 90, false,
         [](std::int64_t base) {
             return BuildMakerNote(std::string("SIGMA\0\0\0\x01\0", 10), false,
                                   {Ascii(0x0002, "1234567"), Ascii(0x0007, "Auto")}, std::uint32_t(base));
         },
         kMakerNoteSigma, {{L"Serial Number", L"1234567"}, {L"White Balance", L"Auto"}}},
        {"maker without a header", L"KONICA MINOLTA", 30, true,
         [](std::int64_t base) {
             return BuildMakerNote("", true, {Undefined(0x0000, "MLT0"), Long(0x0102, {2})}, std::uint32_t(base));
         },
         kMakerNoteMinolta, {{L"Maker Note Version", L"MLT0"}, {L"Quality", L"Fine"}}},
    };
}

TEST(DecodeMakerNote, EachMakerLayoutDecodesToItsNamesAndTexts)
{
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.what);
        const Decoded decoded = Decode(c.note(c.base), c.make, c.base, c.exifLittle);
        EXPECT_EQ(decoded.result, 1);
        EXPECT_EQ(decoded.kind, c.kind);
        EXPECT_EQ(decoded.fields, c.expected);
    }
}

TEST(DecodeMakerNote, EveryTruncationOfEveryLayoutStaysInsideTheNote)
{
    // A cut note may still decode the fields that lie inside it, never more.
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.what);
        const std::vector<BYTE> note = c.note(c.base);
        for (std::size_t length = 0; length < note.size(); ++length) {
            const std::vector<BYTE> cut(note.begin(), note.begin() + static_cast<std::ptrdiff_t>(length));
            const Decoded decoded = Decode(cut, c.make, c.base, c.exifLittle);
            for (const auto& [name, value] : decoded.fields)
                EXPECT_EQ(c.expected.at(name), value) << "length " << length;
        }
    }
}

TEST(DecodeMakerNote, AWrongBaseOffsetLosesOnlyTheOutOfLineValues)
{
    const std::vector<BYTE> note =
        BuildMakerNote("", true, {Short(0x0010, {42}), Ascii(0x0009, kLongText)}, 1000);
    EXPECT_EQ(Decode(note, L"Canon", 1000).fields.size(), 2u);
    const Decoded wrong = Decode(note, L"Canon", 0);
    EXPECT_EQ(wrong.result, 1);
    EXPECT_EQ(wrong.fields, (std::map<std::wstring, std::wstring>{{L"Model ID", L"42"}}));
}

// The maker-note fuzzer's seeds are these notes: with PIXORY_WRITE_FUZZ_SEEDS
// naming a folder, each is written there in the fuzzer's input form (make
// index, byte order, base offset, note).
TEST(DecodeMakerNote, WritesTheFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("PIXORY_WRITE_FUZZ_SEEDS");
    if (folder == nullptr)
        GTEST_SKIP() << "PIXORY_WRITE_FUZZ_SEEDS is not set";
    const std::wstring makes[] = {L"Canon", L"CASIO", L"Minolta", L"NIKON", L"FUJIFILM", L"OLYMPUS",
                                  L"PENTAX", L"SONY", L"Panasonic", L"SAMSUNG", L"SIGMA"};
    int index = 0;
    for (const LayoutCase& c : LayoutCases()) {
        BYTE makeIndex = 0;
        for (BYTE i = 0; i < 11; ++i)
            if (std::wstring(c.make).rfind(makes[i], 0) == 0 ||
                (i == 2 && std::wstring(c.make).rfind(L"KONICA", 0) == 0))
                makeIndex = i;
        std::vector<BYTE> seed = {makeIndex, BYTE(c.exifLittle), BYTE(c.base), BYTE(c.base >> 8), 0, 0};
        const std::vector<BYTE> note = c.note(c.base);
        seed.insert(seed.end(), note.begin(), note.end());
        std::ofstream(std::filesystem::path(folder) / ("layout" + std::to_string(index++)), std::ios::binary)
            .write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
    }
}

TEST(DecodeMakerNote, RefusesUnknownMakersAndMissingHeaders)
{
    const std::vector<BYTE> plain = BuildMakerNote("", true, {Short(0x0008, {1})});
    struct Case { const wchar_t* make; std::vector<BYTE> note; };
    const Case cases[] = {
        {L"Unknown Camera Co.", plain},
        {L"FUJIFILM", plain},            // needs its header
        {L"CASIO", plain},               // needs its header
        {L"Canon", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.make, c.make + wcslen(c.make)));
        const Decoded decoded = Decode(c.note, c.make);
        EXPECT_EQ(decoded.result, 0);
        EXPECT_EQ(decoded.kind, 0);
        EXPECT_TRUE(decoded.fields.empty());
    }
}

std::vector<BYTE> LittleBytes(std::initializer_list<std::uint32_t> words16)
{
    std::vector<BYTE> out;
    for (std::uint32_t w : words16) {
        out.push_back(BYTE(w));
        out.push_back(BYTE(w >> 8));
    }
    return out;
}

TEST(DecodeMakerNote, LyingCountsAndOffsetsAreLeftOut)
{
    // One directory of three entries: a LONG array whose byte length wraps
    // 32 bits, an ASCII value pointing past the note, and a good SHORT.
    std::vector<BYTE> note = LittleBytes({3,
                                          0x0010, 4, 0x0000, 0x4000, 0x0000, 0x0000,     // count 2^30 LONGs
                                          0x0009, 2, 0x0100, 0x0000, 0xFFF0, 0x7FFF,     // 256 bytes far away
                                          0x000C, 3, 0x0001, 0x0000, 0x0007, 0x0000});   // 7
    note.insert(note.end(), 4, 0);
    Decoded decoded = Decode(note, L"Canon");
    EXPECT_EQ(decoded.result, 1);
    EXPECT_EQ(decoded.fields, (std::map<std::wstring, std::wstring>{{L"Serial Number", L"7"}}));

    // An entry count beyond the note, and one beyond any real directory.
    for (std::uint32_t count : {4u, 0xFFFFu}) {
        note[0] = BYTE(count);
        note[1] = BYTE(count >> 8);
        EXPECT_EQ(Decode(note, L"Canon").result, 0) << count;
    }
    // A directory pointer past the note.
    const std::vector<BYTE> fuji = {'F', 'U', 'J', 'I', 'F', 'I', 'L', 'M', 0xF0, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(Decode(fuji, L"FUJIFILM").result, 0);
    const std::vector<BYTE> nikon = {'N', 'i', 'k', 'o', 'n', 0, 2, 0x10, 0, 0, 'M', 'M', 0, 42, 0x7F, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(Decode(nikon, L"NIKON").result, 0);
}

TEST(DecodeMakerNote, LensIdentifiersAreStoredOnlyWhenTheLensTableKnowsThem)
{
    struct Case {
        const char* what;
        const wchar_t* make;
        std::vector<BYTE> note;
        std::wstring lens;   // empty: no lens field
    };
    const std::string lensData0100 = std::string("0100") + std::string("\0\0\x0D\x6B\x2A\x43\x24\x24\x00", 9);
    const std::string lensData0204 = std::string("0204") + std::string(20, '\x55');
    const Case cases[] = {
        {"array too short to hold the key", L"Canon",
         BuildMakerNote("", true, {Short(0x0001, std::vector<std::uint32_t>(22, 1))}), L""},
        {"unknown 16-bit key", L"Canon",
         BuildMakerNote("", true, {Short(0x0001, [] { std::vector<std::uint32_t> v(23, 0); v[22] = 65000; return v; }())}),
         L""},
        {"series and number", L"PENTAX", BuildMakerNote(std::string("AOC\0II", 6), true, {Byte(0x003F, {0, 0})}),
         L"PENTAX_0"},
        {"unknown series", L"PENTAX", BuildMakerNote(std::string("AOC\0II", 6), true, {Byte(0x003F, {250, 250})}), L""},
        {"eight lens bytes of the first record version", L"NIKON",
         BuildMakerNoteWithTiffHeader(std::string("Nikon\0\x02\x10\0\0", 10), true,
                                      {Byte(0x0083, {6}), Undefined(0x0098, lensData0100)}),
         L"NIKON_D6B2A43-24240006"},
        {"enciphered record version", L"NIKON",
         BuildMakerNoteWithTiffHeader(std::string("Nikon\0\x02\x10\0\0", 10), true,
                                      {Byte(0x0083, {6}), Undefined(0x0098, lensData0204)}),
         L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded decoded = Decode(c.note, c.make);
        EXPECT_EQ(decoded.result, 1);
        const auto lens = decoded.fields.find(L"Lens");
        EXPECT_EQ(lens == decoded.fields.end() ? std::wstring() : lens->second, c.lens);
    }
}

TEST(LocateMakerNoteInTiff, FindsTheNoteWhereTheExifDirectoryPutsIt)
{
    std::uint32_t built = 0;
    const std::vector<BYTE> tiff = BuildTiffWithMakerNote(
        false, "Canon", "EOS",
        [](std::uint32_t base) { return BuildMakerNote("", false, {Ascii(0x0009, kLongText)}, base); }, &built);
    std::uint32_t offset = 0, length = 0;
    ASSERT_TRUE(LocateMakerNoteInTiff(tiff.data(), tiff.size(), offset, length));
    EXPECT_EQ(offset, built);
    EXPECT_GT(offset, 8u);
    const Decoded decoded = Decode(std::vector<BYTE>(tiff.begin() + offset, tiff.begin() + offset + length), L"Canon",
                                   offset, false);
    EXPECT_EQ(decoded.fields.at(L"Owner Name"), L"a text longer than four bytes");

    const std::vector<BYTE> withoutNote = BuildTiff(true, {Ascii(0x010F, "Canon")}, {Short(0x8827, {100})});
    EXPECT_FALSE(LocateMakerNoteInTiff(withoutNote.data(), withoutNote.size(), offset, length));
    EXPECT_FALSE(LocateMakerNoteInTiff(tiff.data(), 7, offset, length));
}

}  // namespace
