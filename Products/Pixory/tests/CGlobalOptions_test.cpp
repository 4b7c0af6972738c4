#include "app/options/CGlobalOptions.h"

#include "OptionsDwordCases.h"
#include "OptionsTestRegistry.h"
#include "app/options/CActionsOptions.h"
#include "app/options/CLockedRef.h"
#include "app/options/LoginStartEntry.h"
#include "app/options/OptionsFolders.h"
#include "platform/CodePages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace options_test;
using X = CGlobalOptions;

const DwordCase<X> kGlobalCases[] = {
    {L"RunInTray", &X::RunInTray, 0, std::nullopt},
    {L"ShowTrayIcon", &X::ShowTrayIcon, 0, std::nullopt},
    {L"ShowNewDeviceDlg", &X::ShowNewDeviceDlg, 1, std::nullopt},
    {L"AutoDetectInserts", &X::AutoDetectInserts, 1, std::nullopt},
    {L"UseExceptionFilter", &X::UseExceptionFilter, 1, std::nullopt},
    {L"ShowQuickStart", &X::ShowQuickStart, 1, std::nullopt},
    {L"EnableOpenCL", &X::EnableOpenCL, 1, std::nullopt},
    {L"FileAssocsDoNotAskMeAgain", &X::FileAssocsDoNotAskMeAgain, 0, std::nullopt},
    {L"FileAssocsOption", &X::FileAssocsOption, 0, std::nullopt},
    {L"ShowStartupWizard", &X::ShowStartupWizard, 1, std::nullopt},
};

std::vector<std::wstring> Strings(const StringTable& table)
{
    std::vector<std::wstring> out;
    for (const wchar_t* s : table)
        out.emplace_back(s);
    return out;
}

class CGlobalOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;

    std::wstring UnderData(const char* relative) const
    {
        return Utf8ToWide((m_registry.Home().Home() / ".local/share" / relative).string());
    }
};

TEST_F(CGlobalOptionsTest, AFreshProfile)
{
    {
        CGlobalOptions global(kProductKey);
        ExpectLoadDefaults(global, kGlobalCases);
        EXPECT_EQ(global.RunOnStartup, 0);
        EXPECT_EQ(global.AssociationState, 0);
        EXPECT_EQ(global.DBFile, UnderData("Zvk Systems/Catalogs/100Wqt/Default.dbin"));
        EXPECT_EQ(global.MetadataPresetsFolder, UnderData("Zvk Systems/MetadataPresets"));
        EXPECT_EQ(global.SavedSearchesFolder, UnderData("Zvk Systems/SavedSearches/V30"));
        EXPECT_EQ(global.DBFileHistory.GetCount(), 0);
        EXPECT_EQ(global.GetActionsPath(), UnderData("Zvk Systems/Actions/V10"));
        EXPECT_EQ(CGlobalOptions::GetDefaultActionsPath(), UnderData("Zvk Systems/Actions/V10"));
    }
    // Deleting saves: a history of one entry, the default catalogue.
    EXPECT_EQ(OptionsTestRegistry::Read(L"DBFileHistory").bytes,
              OptionsTestRegistry::StringListBytes({UnderData("Zvk Systems/Catalogs/100Wqt/Default.dbin")}));
    EXPECT_EQ(OptionsTestRegistry::Read(L"RunOnStartup").bytes, OptionsTestRegistry::DwordBytes(0));
    EXPECT_FALSE(login_start::EntryExists(CGlobalOptions::kLoginStartName));
}

TEST_F(CGlobalOptionsTest, EveryValueRoundTripsWithItsExactBytes)
{
    {
        CGlobalOptions global(kProductKey);
        SetDistinctValues(global, kGlobalCases);
        global.DBFile = L"/cat/A.dbin";
        global.DBFileHistory.AddCopy(L"/cat/Old.dbin");
        global.DBFileHistory.AddCopy(L"/cat/A.dbin");
        global.AssociationState = 9;
        global.SetActionsPath(L"/actions");
        global.Save();
    }
    ExpectStoredDistinctValues(kGlobalCases);
    StoredValue dbFile = OptionsTestRegistry::Read(L"DBFile");
    EXPECT_EQ(dbFile.type, REG_SZ);
    EXPECT_EQ(dbFile.bytes, OptionsTestRegistry::StringBytes(L"/cat/A.dbin"));
    StoredValue history = OptionsTestRegistry::Read(L"DBFileHistory");
    EXPECT_EQ(history.type, REG_BINARY);
    EXPECT_EQ(history.bytes, OptionsTestRegistry::StringListBytes({L"/cat/Old.dbin", L"/cat/A.dbin"}));
    EXPECT_EQ(OptionsTestRegistry::Read(HKEY_CURRENT_USER, kActionsKeyPath, L"ActionsPath").bytes,
              OptionsTestRegistry::StringBytes(L"/actions"));
    // 10 numbers, "RunOnStartup", the catalogue and its history.
    EXPECT_EQ(OptionsTestRegistry::ValueCount(HKEY_CURRENT_USER, kProductKey), 13u);

    CGlobalOptions reloaded(kProductKey);
    ExpectDistinctValues(reloaded, kGlobalCases);
    EXPECT_EQ(reloaded.DBFile, L"/cat/A.dbin");
    EXPECT_EQ(Strings(reloaded.DBFileHistory), (std::vector<std::wstring>{L"/cat/Old.dbin", L"/cat/A.dbin"}));
    EXPECT_EQ(reloaded.AssociationState, 0);
    EXPECT_EQ(reloaded.GetActionsPath(), L"/actions");
    EXPECT_EQ(reloaded.ReadStoredActionsPath(), L"/actions");
}

TEST_F(CGlobalOptionsTest, RecentCataloguesMoveToTheEndAndOnlyTheLastTenAreSaved)
{
    CGlobalOptions global(kProductKey);
    for (int i = 0; i < 14; ++i)
        global.DBFileHistory.AddCopy((L"/cat/" + std::to_wstring(i) + L".dbin").c_str());
    global.AddToRecentPathList(L"  /CAT/3.DBIN\t");
    EXPECT_EQ(global.DBFile, L"/CAT/3.DBIN");
    ASSERT_EQ(global.DBFileHistory.GetCount(), 14);
    EXPECT_EQ(std::wstring(global.DBFileHistory.GetAt(13)), L"/CAT/3.DBIN");
    EXPECT_EQ(std::wstring(global.DBFileHistory.GetAt(3)), L"/cat/4.dbin");
    global.AddToRecentPathList(L"/cat/new.dbin");
    EXPECT_EQ(global.DBFileHistory.GetCount(), 15);

    global.Save();
    EXPECT_EQ(global.DBFileHistory.GetCount(), 15);
    std::vector<std::wstring> lastTen;
    for (int i = 5; i < 15; ++i)
        lastTen.emplace_back(global.DBFileHistory.GetAt(i));
    EXPECT_EQ(OptionsTestRegistry::Read(L"DBFileHistory").bytes, OptionsTestRegistry::StringListBytes(lastTen));
}

TEST_F(CGlobalOptionsTest, LoginStartFollowsTheSettingAndTheEntryDecidesOnLoad)
{
    const std::filesystem::path entry = login_start::EntryPath(CGlobalOptions::kLoginStartName);
    {
        CGlobalOptions global(kProductKey);
        global.RunOnStartup = 1;
        global.Save();
        ASSERT_TRUE(std::filesystem::exists(entry));
        std::ifstream file(entry);
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_NE(text.str().find("Exec=" + login_start::QuoteExecArgument(GetProgramPath()) + " /tray\n"),
                  std::string::npos);
    }
    EXPECT_EQ(OptionsTestRegistry::Read(L"RunOnStartup").bytes, OptionsTestRegistry::DwordBytes(1));
    {
        CGlobalOptions global(kProductKey);
        EXPECT_EQ(global.RunOnStartup, 1);
    }
    // Removed by hand while the program is not running: off at the next
    // start, whatever the value says.
    std::filesystem::remove(entry);
    {
        CGlobalOptions global(kProductKey);
        EXPECT_EQ(global.RunOnStartup, 0);
        global.RunOnStartup = 1;
        global.Save();
        EXPECT_TRUE(login_start::EntryExists(CGlobalOptions::kLoginStartName));
        global.RunOnStartup = 0;
    }
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_EQ(OptionsTestRegistry::Read(L"RunOnStartup").bytes, OptionsTestRegistry::DwordBytes(0));
}

TEST_F(CGlobalOptionsTest, AStoredCatalogueAndBrokenHistory)
{
    OptionsTestRegistry::WriteString(L"DBFile", L"");
    OptionsTestRegistry::Write(HKEY_CURRENT_USER, kProductKey, L"DBFileHistory", REG_BINARY, {'a', 0, 'b'});
    CGlobalOptions global(kProductKey);
    EXPECT_EQ(global.DBFile, CGlobalOptions::GetDefaultDBFile());
    EXPECT_EQ(global.DBFileHistory.GetCount(), 0);
}

TEST_F(CGlobalOptionsTest, SharedAcrossThreadsThroughItsHolder)
{
    auto* global = new CGlobalOptions(kProductKey);
    CLockedRef<CGlobalOptions> holder(global);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([holder, t]() {
            for (int i = 0; i < 50; ++i) {
                CLockedRefGuard<CGlobalOptions> guard(holder);
                guard.Get()->AddToRecentPathList((L"/cat/" + std::to_wstring(t) + L"-" + std::to_wstring(i)).c_str());
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(global->DBFileHistory.GetCount(), 200);
    holder.Release();
    delete global;
    EXPECT_GT(OptionsTestRegistry::Read(L"DBFileHistory").bytes.size(), 2u);
}

}  // namespace
