#include "metadata/tables/XmpMappingTables.h"
#include "metadata/tables/XmpNamespaces.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

namespace {

std::string PrefixOf(const char* property)
{
    const std::string_view name(property);
    return std::string(name.substr(0, name.find(':')));
}

// Counts, per prefix, the properties named in every table, and checks that
// each carries the namespace of its prefix.
std::map<std::string, int> CountPropertiesByPrefix()
{
    std::map<std::string, int> counts;
    auto count = [&](const char* xmpNamespace, const char* name) {
        if (name == nullptr)
            return;
        EXPECT_EQ(xmpNamespace, XmpNamespaceOfPrefix(PrefixOf(name))) << name;
        ++counts[PrefixOf(name)];
    };
    for (const auto& row : OwnFieldXmpMap()) {
        count(row.firstNamespace, row.firstName);
        count(row.secondNamespace, row.secondName);
    }
    for (const auto& row : IptcXmpMap())
        count(row.xmpNamespace, row.name);
    for (const auto& row : ContactInfoParentMap())
        count(row.xmpNamespace, row.name);
    for (const auto& row : ExifXmpMap()) {
        count(row.firstNamespace, row.firstName);
        count(row.secondNamespace, row.secondName);
    }
    return counts;
}

} // namespace

TEST(XmpMappingTables, RowCounts)
{
    EXPECT_EQ(OwnFieldXmpMap().size(), 16u);
    EXPECT_EQ(IptcXmpMap().size(), 42u);
    EXPECT_EQ(ContactInfoParentMap().size(), 8u);
    EXPECT_EQ(ExifXmpMap().size(), 102u);
}

TEST(XmpMappingTables, EveryPropertyCarriesTheNamespaceOfItsPrefix)
{
    const std::map<std::string, int> counts = CountPropertiesByPrefix();
    const std::map<std::string, int> standard = {
        {"xmp", 9}, {"xmpRights", 1}, {"dc", 8}, {"photoshop", 17},
        {"tiff", 18}, {"exif", 82}, {"aux", 2}, {"Iptc4xmpCore", 21},
    };
    int standardTotal = 0;
    for (const auto& [prefix, expected] : standard) {
        EXPECT_EQ(counts.count(prefix) ? counts.at(prefix) : 0, expected) << prefix;
        standardTotal += counts.count(prefix) ? counts.at(prefix) : 0;
    }
    EXPECT_EQ(standardTotal, 158);
    EXPECT_EQ(counts.size(), standard.size() + 1); // plus the program's own "pixory"
}

TEST(XmpMappingTables, NamespaceLookups)
{
    struct Case
    {
        std::string_view prefix;
        const char* uri;
    };
    const Case cases[] = {
        {"dc", "http://purl.org/dc/elements/1.1/"},
        {"tiff", "http://ns.adobe.com/tiff/1.0/"},
        {"exif", "http://ns.adobe.com/exif/1.0/"},
        {"aux", "http://ns.adobe.com/exif/1.0/aux/"},
        {"Iptc4xmpCore", "http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/"},
        {"pixory", kPixoryNamespace},
        {"DC", nullptr},
        {"", nullptr},
        {"xmpMM", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        const char* uri = XmpNamespaceOfPrefix(c.prefix);
        if (c.uri == nullptr)
            EXPECT_EQ(uri, nullptr);
        else
            EXPECT_STREQ(uri, c.uri);
    }
    EXPECT_EQ(XmpNamespaceOfProperty("dc:title"), kDublinCoreNamespace);
    EXPECT_EQ(XmpNamespaceOfProperty("title"), nullptr);
}

TEST(XmpMappingTables, ExifLookupsByTag)
{
    const ExifXmpMapping* description = FindExifXmpMapping(0x010E);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->firstNamespace, kDublinCoreNamespace);
    EXPECT_STREQ(description->firstName, "dc:description");
    EXPECT_EQ(description->secondNamespace, kTiffNamespace);
    EXPECT_STREQ(description->secondName, "tiff:ImageDescription");
    EXPECT_EQ(description->flag, 0u);
    EXPECT_TRUE(description->isLanguageAlternative);

    struct Case
    {
        std::uint16_t tag;
        std::uint16_t type;
        const char* firstName;
        std::uint32_t flag;
    };
    const Case cases[] = {
        {0x9003, 2, "exif:DateTimeOriginal", 0},
        {0x9291, 2, "exif:DateTimeOriginal", 0},
        {0xB001, 2, "exif:GPSLatitude", 0},
        {0xB002, 5, "exif:GPSLatitude", 0},
        {0xB007, 5, "exif:GPSTimeStamp", 0},
        {0xB01D, 2, "exif:GPSTimeStamp", 0},
        {0x0103, 3, "tiff:Compression", 1},
        {0xA434, 2, "aux:Lens", 1},
        {0xB01E, 3, "exif:GPSDifferential", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const ExifXmpMapping* row = FindExifXmpMapping(c.tag);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->exifType, c.type);
        EXPECT_STREQ(row->firstName, c.firstName);
        EXPECT_EQ(row->flag, c.flag);
    }
    EXPECT_EQ(FindExifXmpMapping(0x0000), nullptr);
    EXPECT_EQ(FindExifXmpMapping(0x9290 + 0x10), nullptr);
    EXPECT_EQ(FindExifXmpMapping(0xFFFF), nullptr);
}

TEST(XmpMappingTables, IptcAndOwnFieldLookups)
{
    const IptcXmpMapping* title = FindIptcXmpMapping(2, 5);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->name, "dc:title");
    EXPECT_TRUE(title->isLanguageAlternative);
    EXPECT_EQ(title->isRecord2, 1u);

    const IptcXmpMapping* urgency = FindIptcXmpMapping(2, 10);
    ASSERT_NE(urgency, nullptr);
    EXPECT_EQ(urgency->valueKind, 1u);
    for (std::uint16_t dataset : {30, 55, 62})
        EXPECT_EQ(FindIptcXmpMapping(2, dataset)->valueKind, 4u) << dataset;

    const IptcXmpMapping* city = FindIptcXmpMapping(99, 4);
    ASSERT_NE(city, nullptr);
    EXPECT_STREQ(city->name, "Iptc4xmpCore:CiAdrCity");
    EXPECT_EQ(city->isContactInfoPart, 1u);
    EXPECT_EQ(city->isRecord2, 0u);
    ASSERT_NE(FindContactInfoParent(99, 4), nullptr);
    EXPECT_STREQ(FindContactInfoParent(99, 4)->name, "Iptc4xmpCore:CreatorContactInfo");
    EXPECT_EQ(FindContactInfoParent(99, 2), nullptr);
    EXPECT_EQ(FindIptcXmpMapping(2, 6), nullptr);
    EXPECT_EQ(FindIptcXmpMapping(5, 2), nullptr);

    // Record in the low half: 99:1 orders before 2:4.
    EXPECT_EQ(IptcXmpMap().front().record, 99);
    EXPECT_EQ(IptcXmpMap().front().dataset, 1);

    const OwnFieldXmpMapping* tagged = FindOwnFieldXmpMapping(6);
    ASSERT_NE(tagged, nullptr);
    EXPECT_STREQ(tagged->firstName, "pixory:tagged");
    EXPECT_EQ(tagged->firstNamespace, kPixoryNamespace);
    const OwnFieldXmpMapping* rating = FindOwnFieldXmpMapping(5);
    EXPECT_EQ(rating->firstNamespace, kXmpBasicNamespace);
    EXPECT_EQ(rating->secondNamespace, kPixoryNamespace);
    const OwnFieldXmpMapping* snapshots = FindOwnFieldXmpMapping(16);
    EXPECT_EQ(snapshots->secondNamespace, kPixoryNamespace);
    EXPECT_EQ(snapshots->secondName, nullptr);
    EXPECT_EQ(snapshots->flags[0], 1u);
    EXPECT_EQ(FindOwnFieldXmpMapping(1)->flags[1], 1u);
    EXPECT_EQ(FindOwnFieldXmpMapping(0), nullptr);
    EXPECT_EQ(FindOwnFieldXmpMapping(17), nullptr);
}
