#include "app/options/CScannerOptions.h"

#include "OptionsTestRegistry.h"
#include "StoredItemIdList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;
using Bytes = std::vector<BYTE>;

std::wstring Name(const wchar_t* prefix, int n) { return prefix + std::to_wstring(n); }

void AddFolder(CScannerOptions& options, const Bytes& list, LONG rescan, LONG subfolders)
{
    auto* folder = new CScannerOptions::ScannerFolder;
    folder->folder = list;
    folder->rescan = rescan;
    folder->subfolders = subfolders;
    options.ScanFolders.Add(folder);
}

void StoreFolders(int count)
{
    for (int n = 0; n < count; ++n) {
        OptionsTestRegistry::Write(HKEY_CURRENT_USER, kProductKey, Name(L"scanner-pidl-", n).c_str(), REG_BINARY,
                                   StoredItemIdList({L"old" + std::to_wstring(n)}));
        OptionsTestRegistry::WriteDword(Name(L"scanner-rescan-", n).c_str(), 1);
        OptionsTestRegistry::WriteDword(Name(L"scanner-subfolders-", n).c_str(), 0);
    }
}

class CScannerOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(CScannerOptionsTest, FoldersAreSavedInOrderAndOnesWithoutAListAreSkipped)
{
    const Bytes first = StoredItemIdList({L"a"});
    const Bytes third = StoredItemIdList({L"c", L"d"});
    {
        CScannerOptions options(kProductKey);
        AddFolder(options, first, 1, 0);
        AddFolder(options, {}, 0, 1);
        AddFolder(options, third, 0, 1);
        options.Save();
    }
    EXPECT_EQ(OptionsTestRegistry::Read(L"scanner-pidl-0").bytes, (Bytes{6, 0, 2, 0, 'a', 0, 0, 0}));
    EXPECT_EQ(OptionsTestRegistry::Read(L"scanner-pidl-0").type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(OptionsTestRegistry::Read(L"scanner-rescan-0").bytes, OptionsTestRegistry::DwordBytes(1));
    EXPECT_EQ(OptionsTestRegistry::Read(L"scanner-subfolders-0").bytes, OptionsTestRegistry::DwordBytes(0));
    EXPECT_EQ(OptionsTestRegistry::Read(L"scanner-pidl-1").bytes, (Bytes{6, 0, 2, 0, 'c', 0, 6, 0, 2, 0, 'd', 0, 0, 0}));
    EXPECT_FALSE(OptionsTestRegistry::Read(L"scanner-pidl-2").present);

    CScannerOptions loaded(kProductKey);
    ASSERT_EQ(loaded.ScanFolders.GetCount(), 2);
    EXPECT_EQ(loaded.ScanFolders.GetAt(0)->folder, first);
    EXPECT_EQ(loaded.ScanFolders.GetAt(0)->rescan, 1);
    EXPECT_EQ(loaded.ScanFolders.GetAt(0)->subfolders, 0);
    EXPECT_EQ(loaded.ScanFolders.GetAt(1)->folder, third);
}

TEST_F(CScannerOptionsTest, SavingFewerFoldersRemovesEveryStaleOne)
{
    StoreFolders(5);
    {
        CScannerOptions options(kProductKey);
        ASSERT_EQ(options.ScanFolders.GetCount(), 5);
        options.ScanFolders.RemoveAll();
        for (int n = 0; n < 3; ++n)
            AddFolder(options, StoredItemIdList({L"new"}), 0, 1);
        options.Save();
    }
    for (int n = 3; n < 5; ++n) {
        EXPECT_FALSE(OptionsTestRegistry::Read(Name(L"scanner-pidl-", n).c_str()).present);
        EXPECT_FALSE(OptionsTestRegistry::Read(Name(L"scanner-rescan-", n).c_str()).present);
        EXPECT_FALSE(OptionsTestRegistry::Read(Name(L"scanner-subfolders-", n).c_str()).present);
    }
    CScannerOptions loaded(kProductKey);
    EXPECT_EQ(loaded.ScanFolders.GetCount(), 3);
}

TEST_F(CScannerOptionsTest, LoadingStopsAtAMissingListSkipsDamageAndDefaultsTheSwitches)
{
    struct Case {
        const char* label;
        std::vector<Bytes> lists;
        int expected;
    };
    const Bytes good = StoredItemIdList({L"p"});
    const Case cases[] = {
        {"empty value ends the list", {good, {}, good}, 1},
        {"truncated list is skipped", {good, {4, 0, 'p'}, good}, 2},
        {"oversized list is skipped", {good, {4, 0, 'p', 0, 0, 0, 9, 9}, good}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OptionsTestRegistry fresh;
        for (std::size_t n = 0; n < c.lists.size(); ++n)
            OptionsTestRegistry::Write(HKEY_CURRENT_USER, kProductKey, Name(L"scanner-pidl-", int(n)).c_str(),
                                       REG_BINARY, c.lists[n]);
        CScannerOptions options(kProductKey);
        ASSERT_EQ(options.ScanFolders.GetCount(), c.expected);
        EXPECT_EQ(options.ScanFolders.GetAt(0)->subfolders, 1);
        EXPECT_EQ(options.ScanFolders.GetAt(0)->rescan, 0);
    }
}

TEST_F(CScannerOptionsTest, DeletingAGroupThatOnlyReadLeavesTheStoredListAlone)
{
    StoreFolders(2);
    { CScannerOptions options(kProductKey); }
    EXPECT_EQ(OptionsTestRegistry::Read(L"scanner-rescan-1").bytes, OptionsTestRegistry::DwordBytes(1));
    {
        CScannerOptions options(kProductKey);
        options.ScanFolders.GetAt(1)->rescan = 0;
    }
    EXPECT_EQ(OptionsTestRegistry::Read(L"scanner-rescan-1").bytes, OptionsTestRegistry::DwordBytes(0));
}

}  // namespace
