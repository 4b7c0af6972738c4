#include "app/application/StartupCallbacks.h"
#include "app/application/CPixoryApp.h"
#include "app/application/CModeStandInFrame.h"
#include "plugins/components/CIDirRefTable.h"
#include "app/options/CFileListOptions.h"
#include "app/options/OptionsFolders.h"
#include "ApplicationWindowsTestSupport.h"
#include "framework/afx/CWnd.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "OptionsTestRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace startup_callbacks;

class StartupCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UseLanguageModule()); }

    options_test::OptionsTestRegistry m_registry;
};

void ExpectDefaultsWithoutAnOptionSet()
{
    LONG removable = 7, cdDrives = 7, smart = 7, quality = 7;
    GetDriveExclusion(&removable, &cdDrives);
    EXPECT_EQ(removable, 7);
    EXPECT_EQ(cdDrives, 7);
    GetSmartCompare(&smart);
    EXPECT_EQ(smart, 7);
    GetHighQualityThumbnails(&quality);
    EXPECT_EQ(quality, 1);
    EXPECT_EQ(GetShowXmpFiles(), 0);
    EXPECT_EQ(GetSaveOriginals(), 0);
    EXPECT_EQ(GetUseRawEmbeddedPreview(), 0);
    EXPECT_EQ(GetEmbedPendingForTagged(), 0);
}

TEST_F(StartupCallbacksTest, OptionGettersAnswerTheirDefaultsWithoutAGroupAndTheFirstGroupsValuesWithOne)
{
    ExpectDefaultsWithoutAnOptionSet();
    CPixoryApp app;
    ExpectDefaultsWithoutAnOptionSet();

    CModeWnd* manage = app.WindowGroups().OpenManageWindowGroup();
    ASSERT_NE(manage, nullptr);
    {
        auto fileList = app.WindowGroups().FirstOptions()->GetFileListOptions();
        auto guard = fileList.GetGuard();
        guard->ShowXmpFiles = 1;
        guard->AlwaysExcludeRemovableDrives = 0;
        guard->GenerateHighQualityThumb = 0;
        guard->UseSmartCompare = 0;
    }
    LONG removable = 7, cdDrives = 7, smart = 7, quality = 7;
    GetDriveExclusion(&removable, &cdDrives);
    EXPECT_EQ(removable, 0);
    EXPECT_EQ(cdDrives, 1);
    GetSmartCompare(&smart);
    EXPECT_EQ(smart, 0);
    GetHighQualityThumbnails(&quality);
    EXPECT_EQ(quality, 0);
    EXPECT_EQ(GetShowXmpFiles(), 1);
    EXPECT_EQ(GetSaveOriginals(), 1);
    EXPECT_EQ(GetUseRawEmbeddedPreview(), 1);

    EXPECT_TRUE(CreateNotificationHandlers());
    ASSERT_NE(app.NotificationHandlers(), nullptr);
    EXPECT_EQ(app.NotificationHandlers()->HandlerCount(), 1u) << "the open Manage window is attached";
    app.WindowGroups().SetNotificationHandlers(nullptr);
    manage->SetNotificationHandlers(nullptr);
    manage->DestroyWindow();
}

TEST_F(StartupCallbacksTest, CatalogueChangesAndFolderWatchesReachTheOpenWindows)
{
    CIDirRefTable entries;
    std::vector<CModeWnd*> suspended;
    // Without the application object nothing is reached and nothing fails.
    OnEntriesRemoved(&entries);
    StopWatchingFolder(L"/shared", &suspended);
    EXPECT_TRUE(suspended.empty());

    CPixoryApp app;
    auto* manage = static_cast<CModeStandInFrame*>(app.WindowGroups().OpenManageWindowGroup());
    ASSERT_NE(manage, nullptr);
    manage->BrowseToPath(L"/shared");
    OnEntriesRemoved(&entries);
    OnEntriesRemoved(nullptr);
    StopWatchingFolder(L"/shared", &suspended);
    EXPECT_EQ(suspended, std::vector<CModeWnd*>{manage});
    RestartWatchingFolder(L"/shared", &suspended);
    EXPECT_EQ(manage->Notes(),
              (std::vector<std::wstring>{L"removed 0", L"stopped watching /shared", L"watching /shared"}));

    const char xml[] = "<Categories><Category Assigned=\"1\"/></Categories>";
    EXPECT_EQ(ApplyCategoriesXml(nullptr, xml, nullptr, 0), 0) << "no category tree yet";
    EXPECT_EQ(ApplyCollectionsXml(nullptr, xml, nullptr, 0), 0);
    EXPECT_EQ(ApplyKeywords(nullptr, L"Places|Home", nullptr, 0), 0);
    app.WindowGroups().CloseAllWindowGroups();
    PumpWaitingMessages();
}

TEST_F(StartupCallbacksTest, SmallAnswers)
{
    EXPECT_EQ(AskOriginalsQuestion(nullptr, 3), 0) << "no box for other kinds";
    EXPECT_EQ(GetExifRotate(), 1);
    EXPECT_EQ(GetBackgroundEngine(), nullptr);
    std::wstring folder = L"unchanged";
    GetDefaultCatalogueFolder(folder);
    EXPECT_EQ(folder, GetLocalAppDataFolder() + L"/Zvk Systems/Catalogs/100Wqt");
    EXPECT_STREQ(GetProgramTempFolder(), L"");
}

TEST_F(StartupCallbacksTest, BrowseReportsPostOnlyToAWindowThatStillExists)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(L"BrowseReportTestWnd"), L"", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0,
                                nullptr, nullptr));
    const HWND hwnd = window.m_hWnd;
    EXPECT_TRUE(PostBrowseReport<32774>(hwnd, 3, -1));
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, hwnd, 32774, 32774, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(msg.lParam, -1) << "a 32-bit value keeps its sign";
    window.DestroyWindow();
    EXPECT_FALSE(PostBrowseReport<32774>(hwnd, 3, 4));
    EXPECT_FALSE(PostBrowseReport<32770>(nullptr, 1, 0));
}

}  // namespace
