#include "app/options/CBurnBasketOptions.h"

#include "OptionsTestRegistry.h"
#include "app/options/CFileListOptions.h"
#include "app/options/COptions.h"
#include "app/options/DocumentsFolder.h"
#include "app/options/ShelfcaseIdMode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;
using Bytes = std::vector<BYTE>;

const std::wstring kBasketPath = std::wstring(kProductKey) + L"\\BurnBasket";

class CBurnBasketOptionsTest : public ::testing::Test {
protected:
    ~CBurnBasketOptionsTest() override { SetShelfcaseIdMode(kShelfcaseIdBySerial); }

    OptionsTestRegistry m_registry;
};

TEST_F(CBurnBasketOptionsTest, AnEmptyKeyGivesTheUserFoldersTheRatioAndSerialMatching)
{
    SetShelfcaseIdMode(kShelfcaseIdByLabel);
    CBurnBasketOptions options(kBasketPath.c_str());
    const std::wstring home = m_registry.Home().Home().wstring();
    EXPECT_EQ(options.BurnBasketTempFolder, (m_registry.Home().Home() / ".local/share").wstring() + L"/Zvk Systems/Burn Basket/100Wqt");
    EXPECT_EQ(options.BurnBasketLoadSaveFolder, home + L"/Documents");
    EXPECT_EQ(options.PaneSizeRatio[0], 2);
    EXPECT_EQ(options.PaneSizeRatio[1], 8);
    EXPECT_EQ(GetShelfcaseIdMode(), kShelfcaseIdBySerial);
    options.Save();
    EXPECT_EQ(OptionsTestRegistry::Read(HKEY_CURRENT_USER, kBasketPath.c_str(), L"PaneSizeRatio").bytes,
              (Bytes{2, 0, 0, 0, 8, 0, 0, 0}));
}

TEST_F(CBurnBasketOptionsTest, ThePaneRatioIsTakenOnlyFromExactlyEightBytes)
{
    struct Case {
        const char* label;
        Bytes stored;
        LONG first;
        LONG second;
    };
    const Case cases[] = {
        {"eight bytes", {3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 3, -1},
        {"truncated", {3, 0, 0, 0}, 2, 8},
        {"oversized", {3, 0, 0, 0, 4, 0, 0, 0, 5}, 2, 8},
        {"empty", {}, 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OptionsTestRegistry fresh;
        OptionsTestRegistry::Write(HKEY_CURRENT_USER, kBasketPath.c_str(), L"PaneSizeRatio", REG_BINARY, c.stored);
        CBurnBasketOptions options(kBasketPath.c_str());
        EXPECT_EQ(options.PaneSizeRatio[0], c.first);
        EXPECT_EQ(options.PaneSizeRatio[1], c.second);
    }
}

TEST_F(CBurnBasketOptionsTest, TheDocumentsFolderFollowsTheUserDirectories)
{
    const auto config = m_registry.Home().Home() / ".config";
    std::filesystem::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "# written by a test\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    std::wstring name;
    std::wstring path;
    ASSERT_TRUE(GetDocumentsFolder(name, path));
    EXPECT_EQ(path, m_registry.Home().Home().wstring() + L"/Papers");
    EXPECT_EQ(name, L"Papers");
    CBurnBasketOptions options(kBasketPath.c_str());
    EXPECT_EQ(options.BurnBasketLoadSaveFolder, path);
}

TEST_F(CBurnBasketOptionsTest, ThePerBasketFileListLivesOnTheBasketKeyAndIsSavedWithIt)
{
    OptionsTestRegistry::WriteDword(L"ShelfcaseIdMode", 2, kBasketPath.c_str());
    COptions store(kProductKey);
    auto basket = store.GetBurnBasketOptions();
    EXPECT_EQ(GetShelfcaseIdMode(), kShelfcaseIdByBoth);
    auto guard = basket.GetGuard();
    EXPECT_FALSE(guard->HasFileListOptions());
    CLockedRef<CFileListOptions> fileList = guard->GetFileListOptions();
    EXPECT_EQ(guard->GetFileListOptions().Peek(), fileList.Peek());
    fileList.GetGuard()->SortReverse = 1;
    guard->Save();
    EXPECT_EQ(OptionsTestRegistry::Read(HKEY_CURRENT_USER, kBasketPath.c_str(), L"SortReverse").bytes,
              OptionsTestRegistry::DwordBytes(1));
    guard.Unlock();

    // Resetting every group leaves the basket's file list alone.
    fileList.GetGuard()->ShowAllFiles = 0;
    store.ResetAll();
    EXPECT_EQ(fileList.GetGuard()->ShowAllFiles, 0);
}

}  // namespace
