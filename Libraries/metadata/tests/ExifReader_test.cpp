#include "metadata/exif/ExifReader.h"
#include "metadata/exif/FormatExifValue.h"
#include "metadata/tests/MetadataFixtures.h"

#include <gtest/gtest.h>

using namespace metadata_fixtures;

namespace {

std::wstring Text(const ExifMetadata& table, std::uint16_t tag)
{
    const MetadataTagEntry* entry = table.FindEntry(tag);
    return entry ? ExifValueText(*entry) : L"<none>";
}

std::vector<BYTE> CameraBlock(bool little)
{
    return BuildTiff(little, {Ascii(271, "Canon"), Short(274, {6}), Rational(282, {72, 1})},
                     {Rational(33434, {1, 125}), Short(34855, {400}), Undefined(36864, "0230"),
                      {37380, 10, {0xFFFFFFFF, 3}, {}}},
                     {Byte(0, {2, 3, 0, 0}), Ascii(1, "N"), Rational(2, {48, 1, 51, 1, 2376, 100})});
}

TEST(ExifReader, ReadsTheThreeDirectoriesInEitherByteOrder)
{
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "II" : "MM");
        const std::vector<BYTE> block = CameraBlock(little);
        ExifMetadata table;
        ASSERT_TRUE(ReadExifBlock(block.data(), block.size(), table));
        EXPECT_EQ(Text(table, 271), L"Canon");
        EXPECT_EQ(Text(table, 274), L"6");
        EXPECT_EQ(Text(table, 282), L"72/1");
        EXPECT_EQ(Text(table, 33434), L"1/125");
        EXPECT_EQ(Text(table, 34855), L"400");
        EXPECT_EQ(Text(table, 36864), L"48 50 51 48");
        EXPECT_EQ(Text(table, 37380), L"-1/3");
        EXPECT_EQ(Text(table, 0xB000), L"2 3 0 0");
        EXPECT_EQ(Text(table, 0xB001), L"N");
        EXPECT_EQ(Text(table, 0xB002), L"48/1 51/1 2376/100");
        EXPECT_NE(table.FindEntry(0x8769), nullptr);
        std::int32_t value = 0;
        ASSERT_TRUE(table.FindEntry(282)->GetInt32(0, value));
        EXPECT_EQ(value, 72);
        for (int i = 1; i < table.GetCount(); ++i)
            EXPECT_LE(table.GetAt(i - 1)->Tag(), table.GetAt(i)->Tag());
    }
}

// Sets the 32-bit word at `at` in a little-endian block.
void Poke32(std::vector<BYTE>& block, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        block.at(at + i) = static_cast<BYTE>(value >> (8 * i));
}

TEST(ExifReader, HostileBlocksAreReadOnlyAsFarAsTheyHoldTogether)
{
    // The first directory at 8: count, then entries of 12 bytes at 10, 22, ...
    const std::vector<BYTE> base = BuildTiff(true, {Ascii(271, "Maker name"), Short(274, {1})}, {Short(34855, {100})});
    struct Case {
        const char* what;
        void (*damage)(std::vector<BYTE>&);
        bool read;
        int entries;   // -1: do not check
    };
    const Case cases[] = {
        {"intact", [](std::vector<BYTE>&) {}, true, 4},
        {"EXIF pointer back to the first directory",
         [](std::vector<BYTE>& b) { Poke32(b, 10 + 2 * 12 + 8, 8); }, true, 3},
        {"value offset past the end", [](std::vector<BYTE>& b) { Poke32(b, 10 + 8, 0xFFFFFFF0); }, true, 3},
        {"count that overflows 32 bits", [](std::vector<BYTE>& b) { Poke32(b, 10 + 4, 0x80000001); }, true, 3},
        {"huge entry count", [](std::vector<BYTE>& b) { b[8] = 0xFF; b[9] = 0xFF; }, true, -1},
        {"unknown type", [](std::vector<BYTE>& b) { b[10 + 2] = 99; }, true, 4},
        {"first directory past the end", [](std::vector<BYTE>& b) { Poke32(b, 4, 0x7FFFFFFF); }, false, 0},
        {"not a TIFF header", [](std::vector<BYTE>& b) { b[2] = 43; }, false, 0},
        {"cut inside the first directory", [](std::vector<BYTE>& b) { b.resize(20); }, true, 0},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> block = base;
        c.damage(block);
        ExifMetadata table;
        EXPECT_EQ(ReadExifBlock(block.data(), block.size(), table), c.read) << c.what;
        if (c.entries >= 0) {
            EXPECT_EQ(table.GetCount(), c.entries) << c.what;
        }
    }
}

TEST(ExifReader, ManyEntriesSharingOneLargeValueStayWithinABudget)
{
    // 4000 entries that all point at one 60000-byte value.
    std::vector<BYTE> block = {'I', 'I', 42, 0, 8, 0, 0, 0};
    const std::uint32_t entries = 4000;
    block.push_back(static_cast<BYTE>(entries));
    block.push_back(static_cast<BYTE>(entries >> 8));
    const std::uint32_t valueAt = 8 + 2 + 12 * entries + 4;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const BYTE entry[12] = {BYTE(i), BYTE(i >> 8), 7, 0, 0x60, 0xEA, 0, 0, BYTE(valueAt), BYTE(valueAt >> 8),
                                BYTE(valueAt >> 16), 0};
        block.insert(block.end(), entry, entry + 12);
    }
    block.resize(valueAt + 60000, 0);
    ExifMetadata table;
    ASSERT_TRUE(ReadExifBlock(block.data(), block.size(), table));
    std::uint64_t copied = 0;
    for (int i = 0; i < table.GetCount(); ++i)
        copied += table.GetAt(i)->ByteCount();
    // Four times the block, or 1 MiB for small blocks; 240 MB unbounded.
    EXPECT_LE(copied, std::max<std::uint64_t>(4 * block.size(), 1 << 20));
    EXPECT_GT(table.GetCount(), 0);
}

TEST(ExifMetadata, EntriesKeepTheirOrderByTagAndSettersReplaceTheValue)
{
    ExifMetadata table;
    table.AddSorted(new MetadataTagEntry(274, kExifShort));
    table.AddSorted(new MetadataTagEntry(271, kExifAscii, "first", -1));
    EXPECT_EQ(table.AddSorted(new MetadataTagEntry(271, kExifAscii, "second", -1)), 1);
    EXPECT_EQ(table.FindEntry(271)->GetText(), "first");
    EXPECT_EQ(table.FindEntry(999), nullptr);

    MetadataTagEntry* orientation = table.FindEntry(274);
    orientation->SetShort(1);
    EXPECT_EQ(ExifValueText(*orientation), L"1");
    orientation->SetRational(7, 2);
    std::int32_t value = 0;
    ASSERT_TRUE(orientation->GetInt32(0, value));
    EXPECT_EQ(value, 3);
    MetadataTagEntry cut(270, kExifAscii, "abcdef", 3);
    EXPECT_EQ(cut.GetText(), "abc");
    EXPECT_EQ(cut.Count(), 4u);

    wchar_t small[4];
    ASSERT_TRUE(FormatExifValue(table.FindEntry(271), small, 4));
    EXPECT_STREQ(small, L"fir");
    EXPECT_FALSE(FormatExifValue(nullptr, small, 4));
}

}  // namespace
