#include "app/options/CPropertiesOptions.h"

#include "OptionsTestRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;
using Bytes = std::vector<BYTE>;

Bytes ResetExifBytes()
{
    Bytes bytes;
    for (BYTE id = 6; id <= 23; ++id)
        bytes.insert(bytes.end(), {id, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

class CPropertiesOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(CPropertiesOptionsTest, StateTablesAreSavedAsFixedRecordsOfIdAndState)
{
    CPropertiesOptions options(kProductKey);
    EXPECT_EQ(options.DefaultPropertyTab, 0);
    options.Save();
    EXPECT_EQ(OptionsTestRegistry::Read(L"ExifGroupPropertyStates").bytes, ResetExifBytes());
    EXPECT_EQ(OptionsTestRegistry::Read(L"IptcGroupPropertyStates").bytes,
              (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                     3, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}));
    options.Reset();
    EXPECT_EQ(options.DefaultPropertyTab, 2);
}

TEST_F(CPropertiesOptionsTest, AShortTableReplacesLeadingRecordsAndALongOneIsIgnored)
{
    struct Case {
        const char* label;
        Bytes stored;
        LONG firstId;
        LONG secondState;
        LONG thirdId;
    };
    Bytes oversized = ResetExifBytes();
    oversized[0] = 99;
    oversized.push_back(0);
    const Case cases[] = {
        {"sixteen bytes", {40, 0, 0, 0, 1, 0, 0, 0, 41, 0, 0, 0, 1, 0, 0, 0}, 40, 1, 8},
        {"a record and a half", {40, 0, 0, 0, 1, 0, 0, 0, 41, 0}, 40, 0, 8},
        {"one byte too many", oversized, 6, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OptionsTestRegistry fresh;
        OptionsTestRegistry::Write(HKEY_CURRENT_USER, kProductKey, L"ExifGroupPropertyStates", REG_BINARY, c.stored);
        CPropertiesOptions options(kProductKey);
        EXPECT_EQ(options.ExifGroupPropertyStates[0].id, c.firstId);
        EXPECT_EQ(options.ExifGroupPropertyStates[1].state, c.secondState);
        EXPECT_EQ(options.ExifGroupPropertyStates[2].id, c.thirdId);
        EXPECT_EQ(options.ExifGroupPropertyStates[17].id, 23);
    }
}

TEST_F(CPropertiesOptionsTest, GroupStatesAreCopiedByKind)
{
    CPropertiesOptions options(kProductKey);
    CPropertiesOptions::GroupStateTable table;
    table.SetOwnsElements(TRUE);
    options.GetGroupStates(table, CPropertiesOptions::kExifKind);
    EXPECT_EQ(table.GetCount(), 18);
    options.GetGroupStates(table, CPropertiesOptions::kIptcKind);
    ASSERT_EQ(table.GetCount(), 6);
    EXPECT_EQ(table.GetAt(5)->id, 5);
    options.GetGroupStates(table, 5);
    EXPECT_EQ(table.GetCount(), 0);
}

TEST_F(CPropertiesOptionsTest, ReplacementCharactersTakeTheLowSixteenBits)
{
    OptionsTestRegistry::WriteDword(L"IptcConflictKeywordsReplaceChar", 0x1002D);
    CPropertiesOptions options(kProductKey);
    EXPECT_EQ(options.IptcConflictKeywordsReplaceChar, L'-');
    options.Save();
    EXPECT_EQ(OptionsTestRegistry::Read(L"IptcConflictKeywordsReplaceChar").bytes,
              OptionsTestRegistry::DwordBytes(0x2D));
}

}  // namespace
