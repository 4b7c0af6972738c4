#include "metadata/iptc/IptcMetadata.h"
#include "metadata/tests/MetadataFixtures.h"

#include <gtest/gtest.h>

using namespace metadata_fixtures;

namespace {

TEST(IptcReader, ReadsDatasetsByKeyAndTheirTextInTheDeclaredCharacterSet)
{
    const std::vector<BYTE> ansi = BuildIptc({{2, 5, "Title"}, {2, 25, "one"}, {2, 25, "two"}, {2, 90, "K\xF6ln"}});
    IptcMetadata table;
    ASSERT_TRUE(ReadIptcBlock(ansi.data(), ansi.size(), table));
    ASSERT_EQ(table.GetCount(), 4);
    EXPECT_EQ(table.FindItem(0x50002)->Text(table.IsUtf8()), L"Title");
    EXPECT_EQ(table.FindItem(0x190002)->Text(false), L"one");
    EXPECT_EQ(table.GetAt(2)->Text(false), L"two");
    EXPECT_EQ(table.FindItem(0x5A0002)->Text(table.IsUtf8()), L"K\u00F6ln");

    const std::vector<BYTE> utf8 = BuildIptc({{1, 90, "\x1B%G"}, {2, 90, "K\xC3\xB6ln"}});
    IptcMetadata unicode;
    ASSERT_TRUE(ReadIptcBlock(utf8.data(), utf8.size(), unicode));
    EXPECT_TRUE(unicode.IsUtf8());
    EXPECT_EQ(unicode.FindItem(0x5A0002)->Text(unicode.IsUtf8()), L"K\u00F6ln");
}

TEST(IptcReader, DamagedBlocksKeepWhatCameBeforeTheDamage)
{
    const std::vector<BYTE> good = BuildIptc({{2, 5, "Title"}, {2, 120, "Caption"}});
    struct Case {
        const char* what;
        std::vector<BYTE> block;
        bool read;
        int items;
    };
    std::vector<BYTE> overlong = good;
    overlong[good.size() - 7 - 2] = 0x7F;  // the caption's length runs past the end
    std::vector<BYTE> extended = good;
    extended.insert(extended.end(), {0x1C, 2, 121, 0x80, 0x05, 1, 2, 3, 4, 5});  // a five-byte length
    std::vector<BYTE> padded = good;
    padded.insert(padded.end(), {0, 0, 0, 0, 0, 0});
    std::vector<BYTE> hugeExtended = good;
    hugeExtended.insert(hugeExtended.end(), {0x1C, 2, 121, 0x80, 0x04, 0xFF, 0xFF, 0xFF, 0xFF});
    const Case cases[] = {
        {"intact", good, true, 2},
        {"length past the end", overlong, true, 1},
        {"extended length of five bytes", extended, true, 2},
        {"extended length past the end", hugeExtended, true, 2},
        {"zero padding", padded, true, 2},
        {"no dataset marker", {0, 1, 2, 3, 4, 5}, false, 0},
        {"cut dataset header", {0x1C, 2, 5}, false, 0},
    };
    for (const Case& c : cases) {
        IptcMetadata table;
        EXPECT_EQ(ReadIptcBlock(c.block.data(), c.block.size(), table), c.read) << c.what;
        EXPECT_EQ(table.GetCount(), c.items) << c.what;
    }
}

}  // namespace
