#include "app/options/COnlineFileListOptions.h"

#include "OptionsTestRegistry.h"
#include "app/options/CFileListOptions.h"
#include "app/options/COptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;
using Column = COnlineFileListOptions::Column;

class COnlineFileListOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(COnlineFileListOptionsTest, AnEmptyKeyGivesTheFourDefaultColumns)
{
    COptions store(kProductKey);
    auto online = store.GetOnlineFileListOptions();
    auto guard = online.GetGuard();
    EXPECT_EQ(guard->Columns, (std::vector<Column>{{4, 1, 100}, {9, 1, 100}, {10, 1, 100}, {50, 3, 100}}));
    EXPECT_EQ(guard->ColumnOrder, (std::vector<LONG>{0, 1, 2, 3}));
    EXPECT_EQ(guard->OflSortField, 4);
    EXPECT_TRUE(guard->OflSortOrder);
    EXPECT_TRUE(guard->OflShowDataTransferWarning);
    EXPECT_EQ(guard->IsFullRowSelect(), 1);
    store.GetFileListOptions().GetGuard()->FullRowSelect = 0;
    EXPECT_EQ(guard->IsFullRowSelect(), 0);
}

TEST_F(COnlineFileListOptionsTest, MissingColumnValuesTakeTheirDefaultsAndNoDefaultColumnsAreAdded)
{
    OptionsTestRegistry::WriteDword(L"OflColumnCount", 2);
    OptionsTestRegistry::WriteDword(L"OflColumn00_Tag", 7);
    OptionsTestRegistry::WriteDword(L"OflSortOrder", 7);
    COnlineFileListOptions options(kProductKey, CLockedRef<CFileListOptions>());
    EXPECT_EQ(options.Columns, (std::vector<Column>{{7, -1, 0}, {-1, -1, 0}}));
    EXPECT_EQ(options.ColumnOrder, (std::vector<LONG>{0, 0}));
    EXPECT_TRUE(options.OflSortOrder);
    options.Save();
    EXPECT_EQ(OptionsTestRegistry::Read(L"OflSortOrder").bytes, OptionsTestRegistry::DwordBytes(1));
    EXPECT_EQ(OptionsTestRegistry::Read(L"OflColumn01_Group").bytes, OptionsTestRegistry::DwordBytes(0xFFFFFFFFu));
}

TEST_F(COnlineFileListOptionsTest, FewerColumnsLeaveOldRecordsThatTheCountHides)
{
    COnlineFileListOptions(kProductKey, CLockedRef<CFileListOptions>()).Save();
    {
        COnlineFileListOptions options(kProductKey, CLockedRef<CFileListOptions>());
        options.Columns.resize(2);
        options.ColumnOrder.resize(2);
        options.Save();
    }
    EXPECT_EQ(OptionsTestRegistry::Read(L"OflColumnCount").bytes, OptionsTestRegistry::DwordBytes(2));
    EXPECT_TRUE(OptionsTestRegistry::Read(L"OflColumn03_Tag").present);
    COnlineFileListOptions options(kProductKey, CLockedRef<CFileListOptions>());
    EXPECT_EQ(options.Columns.size(), 2u);
}

TEST_F(COnlineFileListOptionsTest, ColumnsUnderTheOflColumnsSubKeyAreReadWhenTheKeyHasNone)
{
    const std::wstring sub = std::wstring(kProductKey) + L"\\OflColumns";
    OptionsTestRegistry::WriteDword(L"OflColumnCount", 1, sub.c_str());
    OptionsTestRegistry::WriteDword(L"OflColumn00_Tag", 12, sub.c_str());
    OptionsTestRegistry::WriteDword(L"OflColumn00_Width", 80, sub.c_str());
    COnlineFileListOptions options(kProductKey, CLockedRef<CFileListOptions>());
    EXPECT_EQ(options.Columns, (std::vector<Column>{{12, -1, 80}}));
}

TEST_F(COnlineFileListOptionsTest, AnImplausibleCountGivesTheDefaultColumns)
{
    OptionsTestRegistry::WriteDword(L"OflColumnCount", 0x7FFFFFFF);
    COnlineFileListOptions options(kProductKey, CLockedRef<CFileListOptions>());
    EXPECT_EQ(options.Columns.size(), 4u);
}

}  // namespace
