// The metadata dump beside Debian's exiv2 on files the test makes: every
// EXIF, GPS and IPTC field and every simple XMP property the one prints,
// the other prints with the same value.
#include "metadata/tables/XmpNamespaces.h"
#include "metadata/tests/MetadataFixtures.h"
#include "metadata/tests/RunCommand.h"
#include "testing/BuiltModules.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

using namespace metadata_fixtures;

namespace {

using metadata_test_support::RunCommand;

using Fields = std::multimap<std::string, std::string>;

// "EXIF 0x010f 2 Canon" -> {"EXIF 0x010f", "Canon"}; IPTC, XMP and OWN lines
// keep their key; XMP arrays and structures are left out.
Fields OurFields(const std::string& output)
{
    Fields fields;
    std::istringstream lines(output);
    std::string line;
    const std::regex tagLine(R"(^(EXIF|GPS) (0x[0-9a-f]{4}) \d+ ?(.*)$)");
    const std::regex keyLine(R"(^(IPTC|XMP|OWN) (\S+) ?(.*)$)");
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, m, tagLine))
            fields.emplace(m[1].str() + " " + m[2].str(), m[3].str());
        else if (std::regex_match(line, m, keyLine) && m[2].str().find_first_of("[/") == std::string::npos)
            fields.emplace((m[1].str() == "OWN" ? "XMP" : m[1].str()) + " " + m[2].str(), m[3].str());
    }
    return fields;
}

Fields Exiv2Fields(const std::string& path)
{
    Fields fields;
    std::smatch m;
    std::istringstream exif(RunCommand("exiv2 -PExgv '" + path + "' 2>/dev/null"));
    const std::regex tagLine(R"(^(0x[0-9a-f]{4})\s+(\S+)\s+(.*)$)");
    for (std::string line; std::getline(exif, line);) {
        if (std::regex_match(line, m, tagLine))
            fields.emplace((m[2].str() == "GPSInfo" ? "GPS " : "EXIF ") + m[1].str(), m[3].str());
    }
    std::istringstream iptc(RunCommand("exiv2 -PIxgv '" + path + "' 2>/dev/null"));
    for (std::string line; std::getline(iptc, line);) {
        if (std::regex_match(line, m, tagLine)) {
            const int record = m[2].str() == "Envelope" ? 1 : 2;
            fields.emplace("IPTC " + std::to_string(record) + ":" + std::to_string(std::stoi(m[1].str(), nullptr, 16)),
                           m[3].str());
        }
    }
    std::istringstream xmp(RunCommand("exiv2 -PXkyv '" + path + "' 2>/dev/null"));
    const std::regex xmpLine(R"(^Xmp\.(\w+)\.(\S+)\s+(\S+)\s+(.*)$)");
    for (std::string line; std::getline(xmp, line);) {
        // Only simple values: exiv2 flattens arrays and language alternatives.
        if (std::regex_match(line, m, xmpLine) && m[3].str() == "XmpText" &&
            m[2].str().find_first_of("[/") == std::string::npos)
            fields.emplace("XMP " + m[1].str() + ":" + m[2].str(), m[4].str());
    }
    return fields;
}

std::vector<BYTE> CameraJpeg(bool little)
{
    const std::vector<BYTE> tiff = BuildTiff(
        little,
        {Ascii(271, "Zvk Camera Works"), Ascii(272, "ZC-100"), Short(274, {6}), Rational(282, {300, 1}),
         Rational(283, {300, 1}), Short(296, {2}), Ascii(305, "Firmware 1.0"), Ascii(306, "2024:05:06 07:08:09")},
        {Rational(33434, {1, 250}), Rational(33437, {28, 10}), Short(34855, {800}), Undefined(36864, "0231"),
         Ascii(36867, "2024:05:06 07:08:09"), {37380, 10, {0xFFFFFFFE, 3}, {}}, Short(37385, {16}),
         Rational(37386, {50, 1}), Long(40962, {6000}), Long(40963, {4000}), Short(41987, {0})},
        {Byte(0, {2, 3, 0, 0}), Ascii(1, "N"), Rational(2, {48, 1, 51, 1, 2376, 100}), Ascii(3, "E"),
         Rational(4, {2, 1, 21, 1, 844, 100}), Byte(5, {0}), Rational(6, {35, 1})});
    const std::vector<BYTE> iptc = BuildIptc({{1, 90, "\x1B%G"}, {2, 5, "Object name"}, {2, 25, "first keyword"},
                                              {2, 25, "second keyword"}, {2, 90, "Paris"}, {2, 120, "A caption"}});
    const std::string xmp =
        std::string("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'>"
                    "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
                    "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:photoshop='http://ns.adobe.com/photoshop/1.0/' "
                    "xmlns:pixory='") +
        kPixoryNamespace +
        "' xmp:Rating='4' xmp:Label='Red' photoshop:City='Paris' pixory:tagged='1' pixory:rating='4'/>"
        "</rdf:RDF></x:xmpmeta><?xpacket end='w'?>";
    return BuildJpeg(tiff, iptc, xmp);
}

TEST(MetadataDump, PrintsWhatExiv2PrintsForTheSameFiles)
{
    if (RunCommand("command -v exiv2").empty())
        GTEST_SKIP() << "exiv2 is not installed (scripts/install-deps.sh installs it)";
    testing_support::ScopedTempDir dir;
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "II" : "MM");
        const std::string path = (dir / (little ? "little.jpg" : "big.jpg")).string();
        const std::vector<BYTE> jpeg = CameraJpeg(little);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                                    static_cast<std::streamsize>(jpeg.size()));
        const std::string dump = RunCommand(std::string(PIXORY_METADATA_DUMP) + " '" + path + "'");
        const Fields ours = OurFields(dump);
        const Fields theirs = Exiv2Fields(path);
        ASSERT_GE(theirs.size(), 35u) << dump;
        EXPECT_EQ(ours, theirs) << dump;
        EXPECT_NE(dump.find("GPS-LATITUDE 48, 51' 23.760000\" 48.856600"), std::string::npos) << dump;
        EXPECT_NE(dump.find("GPS-LONGITUDE 2, 21' 8.440000\" 2.352344"), std::string::npos) << dump;
        EXPECT_NE(dump.find("OWN pixory:tagged 1"), std::string::npos) << dump;
    }
}

}  // namespace

namespace {

TEST(MetadataDump, PrintsTheListADecoderModuleGives)
{
    testing_support::ScopedTempDir dir;
    const std::string path = (dir / "image.tmd").string();
    std::ofstream(path) << "GOOD";
    const std::string module = testing_support::BuiltModulePath("TD_Metadata").string();
    const std::string dump = RunCommand(std::string(PIXORY_METADATA_DUMP) + " --decoder '" + module + "' '" + path + "'");
    EXPECT_EQ(dump, "COMMENT module comment\n") << dump;
}

}  // namespace
