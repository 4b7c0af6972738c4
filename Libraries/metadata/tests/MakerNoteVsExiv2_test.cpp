// Maker notes made by the tests, inside JPEG files, decoded by the program
// and read by Debian's exiv2: where exiv2 knows the maker, the fields it
// prints have the texts the decoder gives. exiv2 finds each note from the
// file alone, so a wrong header length, base offset or byte order in either
// shows as a difference.
#include "metadata/makernotes/DecodeMakerNote.h"
#include "metadata/tests/MakerNoteFixtures.h"
#include "metadata/tests/RunCommand.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

using namespace metadata_fixtures;
using namespace maker_note_fixtures;
using metadata_test_support::RunCommand;

namespace {

struct Exiv2Case {
    const char* make;
    bool little;
    std::function<std::vector<BYTE>(std::uint32_t base)> note;
    std::map<std::string, std::string> exiv2KeyOfField;   // our field name -> exiv2 key
};

std::map<std::string, std::string> Exiv2Values(const std::string& path)
{
    std::map<std::string, std::string> values;
    std::istringstream lines(RunCommand("exiv2 -pa -u '" + path + "' 2>/dev/null"));
    const std::regex line(R"(^(\S+)\s+\S+\s+\d+\s+(.*?)\s*$)");
    std::smatch m;
    for (std::string text; std::getline(lines, text);)
        if (std::regex_match(text, m, line))
            values[m[1].str()] = m[2].str();
    return values;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

TEST(MakerNoteVsExiv2, FieldsMatchWhatExiv2ReadsFromTheSameFiles)
{
    if (RunCommand("command -v exiv2").empty())
        GTEST_SKIP() << "exiv2 is not installed (scripts/install-deps.sh installs it)";
    const std::string text = "a text longer than four bytes";
    const Exiv2Case cases[] = {
        {"Canon", true,
         [&](std::uint32_t base) {
             return BuildMakerNote("", true, {Ascii(0x0006, "IMG:EOS " + text), Ascii(0x0009, text)}, base);
         },
         {{"Image Type", "Exif.Canon.ImageType"}, {"Owner Name", "Exif.Canon.OwnerName"}}},
        {"Canon", false,
         [&](std::uint32_t base) { return BuildMakerNote("", false, {Ascii(0x0009, text)}, base); },
         {{"Owner Name", "Exif.Canon.OwnerName"}}},
        {"NIKON CORPORATION", true,
         [&](std::uint32_t) {
             return BuildMakerNoteWithTiffHeader(std::string("Nikon\0\x02\x10\0\0", 10), false,
                                                 {Undefined(0x0001, "0210"), Ascii(0x0004, "FINE   "),
                                                  Ascii(0x0005, "SUNNY " + text), Ascii(0x001D, "3001234")});
         },
         {{"Quality", "Exif.Nikon3.Quality"}, {"White Balance", "Exif.Nikon3.WhiteBalance"},
          {"Serial Number", "Exif.Nikon3.SerialNumber"}}},
        {"FUJIFILM", false,
         [&](std::uint32_t) {
             return BuildMakerNote(std::string("FUJIFILM\x0c\0\0\0", 12), true,
                                   {Ascii(0x0010, text), Ascii(0x1000, "NORMAL ")});
         },
         {{"Internal Serial Number", "Exif.Fujifilm.SerialNumber"}, {"Quality", "Exif.Fujifilm.Quality"}}},
        {"OLYMPUS OPTICAL CO.,LTD", false,
         [&](std::uint32_t base) {
             return BuildMakerNote(std::string("OLYMP\0\x01\0", 8), false, {Ascii(0x0207, text)}, base);
         },
         {{"Camera Type", "Exif.Olympus.CameraType"}}},
        {"PENTAX Corporation", true,
         [&](std::uint32_t base) {
             return BuildMakerNote(std::string("AOC\0II", 6), true, {Ascii(0x0229, text)}, base);
         },
         {{"Serial Number", "Exif.Pentax.SerialNumber"}}},
        {"PENTAX Corporation", false,
         [&](std::uint32_t base) {
             return BuildMakerNote(std::string("AOC\0MM", 6), false, {Ascii(0x0229, text)}, base);
         },
         {{"Serial Number", "Exif.Pentax.SerialNumber"}}},
        {"Panasonic", true,
         [&](std::uint32_t base) {
             return BuildMakerNote(std::string("Panasonic\0\0\0", 12), true, {Ascii(0x0051, text)}, base);
         },
         {{"Lens Type", "Exif.Panasonic.LensType"}}},
        {"SIGMA", false,
         [&](std::uint32_t base) {
             return BuildMakerNote(std::string("SIGMA\0\0\0\x01\0", 10), false,
                                   {Ascii(0x0002, "1234567"), Ascii(0x0007, text)}, base);
         },
         {{"Serial Number", "Exif.Sigma.SerialNumber"}, {"White Balance", "Exif.Sigma.WhiteBalance"}}},
    };
    testing_support::ScopedTempDir dir;
    int index = 0;
    for (const Exiv2Case& c : cases) {
        SCOPED_TRACE(std::string(c.make) + (c.little ? " II" : " MM"));
        std::uint32_t base = 0;
        const std::vector<BYTE> tiff = BuildTiffWithMakerNote(c.little, c.make, "Model", c.note, &base);
        const std::string path = (dir / ("note" + std::to_string(index++) + ".jpg")).string();
        const std::vector<BYTE> jpeg = BuildJpeg(tiff);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                                    static_cast<std::streamsize>(jpeg.size()));

        std::uint32_t offset = 0, length = 0;
        ASSERT_TRUE(LocateMakerNoteInTiff(tiff.data(), tiff.size(), offset, length));
        StringTable names, values;
        names.SetOwnsElements(TRUE);
        values.SetOwnsElements(TRUE);
        const std::wstring make(c.make, c.make + std::strlen(c.make));
        int kind = 0;
        ASSERT_TRUE(DecodeMakerNote(nullptr, tiff.data() + offset, length, make.c_str(), L"Model", offset, c.little,
                                    nullptr, &names, &values, &kind, 1, nullptr, nullptr));
        std::map<std::string, std::string> ours;
        for (int i = 0; i < names.GetCount(); ++i)
            ours[Narrow(names.GetAt(i))] = Narrow(values.GetAt(i));

        const std::map<std::string, std::string> theirs = Exiv2Values(path);
        std::string listing;
        for (const auto& [key, value] : theirs)
            listing += key + " = " + value + "\n";
        for (const auto& [field, key] : c.exiv2KeyOfField) {
            ASSERT_TRUE(theirs.count(key)) << key << "\n" << listing;
            ASSERT_TRUE(ours.count(field)) << field;
            EXPECT_EQ(ours.at(field), theirs.at(key)) << field;
        }
    }
}

// The lens record's bytes as exiv2 reads them, beside the lens key the
// decoder forms from the same bytes: the key packs them in this order.
TEST(MakerNoteVsExiv2, NikonLensKeyPacksTheBytesExiv2ReadsFromTheLensRecord)
{
    if (RunCommand("command -v exiv2").empty())
        GTEST_SKIP() << "exiv2 is not installed (scripts/install-deps.sh installs it)";
    struct Case { std::string record; const char* group; };
    const Case cases[] = {
        {std::string("0100") + std::string("\0\0\x0D\x6B\x2A\x43\x24\x24\x00", 9), "NikonLd1"},
        {std::string("0101") + std::string(7, '\0') + std::string("\x0D\x6B\x2A\x43\x24\x24\x00", 7) +
             std::string(14, '\0'),
         "NikonLd2"},
    };
    testing_support::ScopedTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        const auto note = [&](std::uint32_t) {
            return BuildMakerNoteWithTiffHeader(std::string("Nikon\0\x02\x10\0\0", 10), false,
                                                {Byte(0x0083, {6}), Undefined(0x0098, c.record)});
        };
        const std::vector<BYTE> tiff = BuildTiffWithMakerNote(false, "NIKON CORPORATION", "NIKON D200", note);
        const std::string path = (dir / (std::string(c.group) + ".jpg")).string();
        const std::vector<BYTE> jpeg = BuildJpeg(tiff);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                                    static_cast<std::streamsize>(jpeg.size()));
        // Raw values: the key names each byte of the record.
        std::map<std::string, std::string> raw;
        std::istringstream lines(RunCommand("exiv2 -Pkv '" + path + "' 2>/dev/null"));
        const std::regex line(R"(^(\S+)\s+(.*?)\s*$)");
        std::smatch m;
        for (std::string text; std::getline(lines, text);)
            if (std::regex_match(text, m, line))
                raw[m[1].str()] = m[2].str();
        const std::string prefix = std::string("Exif.") + c.group + ".";
        const char* parts[] = {"LensIDNumber", "LensFStops", "MinFocalLength", "MaxFocalLength",
                               "MaxApertureAtMinFocal", "MaxApertureAtMaxFocal", "MCUVersion"};
        char expected[64] = {};
        int at = 0;
        for (const char* part : parts) {
            ASSERT_TRUE(raw.count(prefix + part)) << prefix + part;
            at += std::snprintf(expected + at, sizeof expected - std::size_t(at), "%02X",
                                static_cast<unsigned>(std::stoul(raw[prefix + part])));
        }
        ASSERT_TRUE(raw.count("Exif.Nikon3.LensType"));
        std::snprintf(expected + at, sizeof expected - std::size_t(at), "%02X",
                      static_cast<unsigned>(std::stoul(raw["Exif.Nikon3.LensType"])));

        std::uint32_t offset = 0, length = 0;
        ASSERT_TRUE(LocateMakerNoteInTiff(tiff.data(), tiff.size(), offset, length));
        StringTable names, values;
        names.SetOwnsElements(TRUE);
        values.SetOwnsElements(TRUE);
        ASSERT_TRUE(DecodeMakerNote(nullptr, tiff.data() + offset, length, L"NIKON CORPORATION", L"NIKON D200", offset,
                                    FALSE, nullptr, &names, &values, nullptr, 1, nullptr, nullptr));
        std::string lens;
        for (int i = 0; i < names.GetCount(); ++i)
            if (std::wstring(names.GetAt(i)) == L"Lens")
                lens = Narrow(values.GetAt(i));
        // "NIKON_" and the upper and lower halves without leading zeros.
        std::string hex(expected);
        const std::string upper = hex.substr(0, 8), lower = hex.substr(8);
        EXPECT_EQ(lens, "NIKON_" + upper.substr(upper.find_first_not_of('0')) + "-" +
                            lower.substr(lower.find_first_not_of('0')));
    }
}

}  // namespace
