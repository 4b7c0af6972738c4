#include "app/application/CModeWnd.h"
#include "app/application/CDBNotificationHandlers.h"
#include "app/application/CModeStandInFrame.h"
#include "app/application/ModeWindowGroups.h"
#include "CrossModeTestUpdates.h"
#include "OptionsTestRegistry.h"
#include "ApplicationWindowsTestSupport.h"
#include "framework/afx/CFrameWnd.h"
#include "framework/afx/CWinApp.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <gtest/gtest.h>

namespace {

// A main window that only counts the close requests it gets.
class CCountingMainWnd : public CWnd {
public:
    int closes = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            ++closes;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ModeWindowGroupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseLanguageModule());
        ASSERT_TRUE(m_main.CreateEx(0, AfxRegisterWndClass(L"GroupsTestMain"), L"", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0,
                                    nullptr, nullptr));
        m_app.m_pMainWnd = &m_main;
    }
    void TearDown() override
    {
        m_groups.CloseAll(ModeKind::Manage);
        m_app.m_pMainWnd = nullptr;
    }

    void CloseWindow(CWnd* frame)
    {
        SendMessageW(frame->m_hWnd, WM_CLOSE, 0, 0);
        PumpWaitingMessages();
    }

    // A Manage window and a Viewer in one group, the Viewer made by a mode
    // switch from the Manage window.
    std::pair<CModeWnd*, CModeWnd*> OpenManageAndViewer()
    {
        CModeWnd* manage = m_groups.OpenManageWindowGroup();
        SendMessageW(manage->m_hWnd, WM_COMMAND, ID_MODE_VIEW, 0);
        BOOL created = FALSE;
        return {manage, m_groups.GetOrCreate(ModeKind::Viewer, manage, FALSE, created)};
    }

    options_test::OptionsTestRegistry m_registry;
    CWinApp m_app;
    CCountingMainWnd m_main;
    ModeWindowGroups m_groups;
};

TEST_F(ModeWindowGroupsTest, AGroupOpensWithAShownManageWindowTitledByTheProduct)
{
    CModeWnd* frame = m_groups.OpenManageWindowGroup();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(IsWindowVisible(frame->m_hWnd));
    EXPECT_EQ(WindowTextOf(frame->m_hWnd), L"Pixory Keystone 10");
    EXPECT_EQ(m_groups.Collect(ModeKind::Manage).size(), 1u);
}

TEST_F(ModeWindowGroupsTest, ClosingTheLastGroupEndsTheProgramUnlessItStaysInTheTray)
{
    for (bool staysInTray : {false, true}) {
        SCOPED_TRACE(staysInTray);
        m_main.closes = 0;
        m_groups.SetStaysInTray([staysInTray] { return staysInTray; });
        int goesOn = 0;
        m_groups.SetOnGroupClosed([&goesOn] { ++goesOn; });
        CModeWnd* first = m_groups.OpenManageWindowGroup();
        CModeWnd* second = m_groups.OpenManageWindowGroup();
        CloseWindow(first);
        EXPECT_EQ(m_main.closes, 0) << "another group is still open";
        EXPECT_EQ(goesOn, 1);
        CloseWindow(second);
        EXPECT_TRUE(m_groups.Empty());
        EXPECT_EQ(m_main.closes, staysInTray ? 0 : 1);
        EXPECT_EQ(goesOn, staysInTray ? 2 : 1) << "a close that ends the program is not a close while it runs";
        m_groups.SetOnGroupClosed({});
    }
}

TEST_F(ModeWindowGroupsTest, CloseAllManageWindowsClosesEveryGroup)
{
    m_groups.OpenManageWindowGroup();
    m_groups.OpenManageWindowGroup();
    m_groups.CloseAll(ModeKind::Manage);
    PumpWaitingMessages();
    EXPECT_TRUE(m_groups.Empty());
    EXPECT_EQ(m_main.closes, 1);
}

TEST_F(ModeWindowGroupsTest, AModeSwitchMovesToTheGroupsWindowOfThatModeAndHandsOnThePlacement)
{
    CModeWnd* manage = m_groups.OpenManageWindowGroup();
    ASSERT_NE(manage, nullptr);
    EXPECT_EQ(GetWindowLongPtrW(manage->m_hWnd, GWLP_USERDATA), kModeWindowMarker);
    ASSERT_NE(manage->GetModeBar(), nullptr);
    EXPECT_EQ(GetDlgCtrlID(manage->GetModeBar()->m_hWnd), static_cast<int>(ID_MODE_BAR));
    ASSERT_TRUE(SetWindowPos(manage->m_hWnd, nullptr, 40, 50, 500, 400, SWP_NOZORDER));

    // The bar's Develop button tells the bar, which hands the command on.
    const HWND bar = manage->GetModeBar()->m_hWnd;
    SendMessageW(bar, WM_COMMAND, ID_MODE_DEVELOP, reinterpret_cast<LPARAM>(GetDlgItem(bar, ID_MODE_DEVELOP)));
    PumpWaitingMessages();
    BOOL created = FALSE;
    CModeWnd* viewer = m_groups.GetOrCreate(ModeKind::Viewer, manage, FALSE, created);
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(created);
    EXPECT_FALSE(IsWindowVisible(manage->m_hWnd));
    EXPECT_TRUE(IsWindowVisible(viewer->m_hWnd));
    EXPECT_EQ(GetWindowLongPtrW(viewer->m_hWnd, GWLP_USERDATA), kModeWindowMarker);
    RECT r{};
    GetWindowRect(viewer->m_hWnd, &r);
    EXPECT_EQ(r.right - r.left, 500) << "the Viewer opens where the Manage window was";
    EXPECT_EQ(viewer->CurrentModeNumber(), kModeDevelop);
    EXPECT_EQ(m_groups.CurrentMode(), kModeDevelop);
    EXPECT_EQ(m_groups.PreviousMode(), kModeManage);
    EXPECT_TRUE(options_test::OptionsTestRegistry::Read(L"ModeWndPos").present);

    SendMessageW(viewer->m_hWnd, WM_COMMAND, ID_MODE_MANAGE, 0);
    EXPECT_EQ(m_groups.GetOrCreate(ModeKind::Manage, viewer, TRUE, created), manage);
    EXPECT_FALSE(created) << "a switch back finds the window it left";
    EXPECT_TRUE(IsWindowVisible(manage->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(viewer->m_hWnd));
    EXPECT_EQ(m_groups.GroupCount(), 1u);
    EXPECT_EQ(m_groups.CollectAllModeWindows().size(), 2u);
}

TEST_F(ModeWindowGroupsTest, WalksGoModeByModeAndGroupByGroup)
{
    auto [manage1, viewer1] = OpenManageAndViewer();
    auto [manage2, viewer2] = OpenManageAndViewer();
    std::vector<CModeWnd*> visited;
    m_groups.ForEachModeWindow([&visited](CModeWnd* window) { visited.push_back(window); });
    EXPECT_EQ(visited, (std::vector<CModeWnd*>{viewer1, viewer2, manage1, manage2}));
    EXPECT_EQ(m_groups.CollectAllModeWindows(), (std::vector<CModeWnd*>{manage1, viewer1, manage2, viewer2}));
    int calls = 0;
    EXPECT_FALSE(m_groups.ForEach(ModeKind::Manage, [&calls](CModeWnd*) { return ++calls < 1; }));
    EXPECT_EQ(calls, 1) << "a function answering 0 stops the walk";
}

TEST_F(ModeWindowGroupsTest, ClosingAnyWindowOfAGroupClosesTheWholeGroup)
{
    OpenManageAndViewer();
    OpenManageAndViewer();
    EXPECT_TRUE(m_groups.CloseAll(ModeKind::Viewer));
    PumpWaitingMessages();
    EXPECT_TRUE(m_groups.Empty()) << "each Viewer's close took its Manage window along";
    EXPECT_EQ(m_main.closes, 1);

    CModeWnd* manage = m_groups.OpenManageWindowGroup();
    SendMessageW(manage->m_hWnd, WM_COMMAND, ID_MODE_EXIT, 0);
    PumpWaitingMessages();
    EXPECT_TRUE(m_groups.Empty()) << "the exit command closes the group too";
}

TEST_F(ModeWindowGroupsTest, ANewViewerIsReusedUnlessItShowsItsEditTab)
{
    CModeWnd* first = m_groups.OpenViewerWindowGroup(FALSE);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_groups.OpenViewerWindowGroup(FALSE), first);
    EXPECT_EQ(m_groups.GroupCount(), 1u);

    first->OnModeActivated(kModeEdit);
    CModeWnd* second = m_groups.OpenViewerWindowGroup(FALSE);
    EXPECT_NE(second, first);
    EXPECT_EQ(m_groups.GroupCount(), 2u);
    EXPECT_NE(m_groups.OpenViewerWindowGroup(TRUE), second) << "a forced open always makes a group";
    EXPECT_EQ(m_groups.GroupCount(), 3u);
}

TEST_F(ModeWindowGroupsTest, ShutDownClosesGroupsThatHaveNoManageWindow)
{
    m_groups.OpenViewerWindowGroup(TRUE);
    m_groups.OpenPhotosWindowGroup();
    m_groups.OpenManageWindowGroup();
    m_groups.CloseAllWindowGroups();
    PumpWaitingMessages();
    EXPECT_TRUE(m_groups.Empty());
}

TEST_F(ModeWindowGroupsTest, AWindowInNoGroupHasNoModeWindows)
{
    CModeStandInFrame loose(m_groups, nullptr, ModeKind::Manage);
    BOOL created = TRUE;
    EXPECT_EQ(m_groups.GetOrCreate(ModeKind::Viewer, &loose, TRUE, created), nullptr);
    EXPECT_FALSE(created);
    m_groups.RemoveModeWindow(&loose);
    EXPECT_TRUE(m_groups.Empty());
}

TEST_F(ModeWindowGroupsTest, CrossModeUpdatesReachTheSameModeOfOtherGroupsAndTheGroupsOtherView)
{
    CModeWnd* manage1 = m_groups.OpenManageWindowGroup();
    CModeWnd* manage2 = m_groups.OpenManageWindowGroup();
    BOOL created = FALSE;
    CModeWnd* online1 = m_groups.GetOrCreate(ModeKind::Online, manage1, TRUE, created);
    ASSERT_TRUE(created);
    cross_mode_test::RecordingObserver seen1, seen2, seenOnline;
    manage1->ModeObservable().Attach(&seen1);
    manage2->ModeObservable().Attach(&seen2);
    online1->ModeObservable().Attach(&seenOnline);

    cross_mode_test::TestCrossModeUpdate update(kOptionsUpdatedKind);
    manage1->NotifyModeObservers(&update);
    EXPECT_EQ(seen1.forwarded, std::vector<BOOL>{FALSE});
    EXPECT_EQ(seen2.forwarded, std::vector<BOOL>{TRUE}) << "the other group's Manage window gets one copy";
    EXPECT_EQ(seenOnline.forwarded, std::vector<BOOL>{TRUE}) << "the group's online view gets one copy";

    cross_mode_test::TestCrossModeUpdate relayed(kOptionsUpdatedKind);
    relayed.SetForwarded(TRUE);
    manage2->NotifyModeObservers(&relayed);
    EXPECT_EQ(seen1.kinds.size(), 1u) << "a relayed copy is not relayed again";

    // Once the Manage window has left, neither view observes the other.
    m_groups.RemoveModeWindow(manage1);
    EXPECT_TRUE(online1->CrossModeFilter().Sources().empty());
    EXPECT_TRUE(manage1->CrossModeFilter().Sources().empty());
    seenOnline.kinds.clear();
    manage1->ModeObservable().NotifyObservers(&update);
    EXPECT_TRUE(seenOnline.kinds.empty());
    manage1->ModeObservable().Detach(&seen1);
    manage2->ModeObservable().Detach(&seen2);
    online1->ModeObservable().Detach(&seenOnline);
    manage1->DestroyWindow();
    m_groups.RemoveModeWindow(online1);
    delete online1;  // made without a frame
}

TEST_F(ModeWindowGroupsTest, CatalogueUpdatesReachManageViewerAndPhotosWindowsOnly)
{
    CDBNotificationHandlers handlers;
    auto [manage, viewer] = OpenManageAndViewer();
    m_groups.SetNotificationHandlers(&handlers);
    m_groups.SetNotificationHandlers(&handlers);
    EXPECT_EQ(handlers.HandlerCount(), 2u) << "attaching twice attaches each window once";
    EXPECT_EQ(viewer->GetNotificationHandlers(), &handlers);

    SendMessageW(manage->m_hWnd, WM_COMMAND, ID_MODE_PHOTOS, 0);
    SendMessageW(manage->m_hWnd, WM_COMMAND, ID_MODE_ONLINE, 0);
    SendMessageW(manage->m_hWnd, WM_COMMAND, ID_MODE_DASHBOARD, 0);
    EXPECT_EQ(m_groups.CollectAllModeWindows().size(), 5u);
    EXPECT_EQ(handlers.HandlerCount(), 3u) << "online windows and Dashboards are never in the list";

    SendMessageW(manage->m_hWnd, WM_CLOSE, 0, 0);
    PumpWaitingMessages();
    EXPECT_EQ(handlers.HandlerCount(), 0u) << "each window leaves as it goes";
    m_groups.SetNotificationHandlers(nullptr);
}

TEST_F(ModeWindowGroupsTest, OperationsOnAllWindowsLeaveHiddenWindowsHidden)
{
    auto [manage1, viewer1] = OpenManageAndViewer();
    CModeWnd* manage2 = m_groups.OpenManageWindowGroup();
    EXPECT_EQ(m_groups.CountManageWindows(), 2);
    EXPECT_EQ(m_groups.CountVisibleModeWindows(), 2) << "the first Manage window hid for its Viewer";
    m_groups.BringModeWindowsToFront();
    EXPECT_FALSE(IsWindowVisible(manage1->m_hWnd));
    std::vector<CModeWnd*> visible;
    m_groups.CollectVisibleModeWindows(visible);
    EXPECT_EQ(visible, (std::vector<CModeWnd*>{viewer1, manage2}));
    std::vector<CModeWnd*> manageOnly{nullptr};
    m_groups.CollectModeWindowsInto(manageOnly, TRUE);
    EXPECT_EQ(manageOnly, (std::vector<CModeWnd*>{nullptr, manage1, manage2})) << "appended to what was there";
    m_groups.HideAllModeWindows();
    EXPECT_EQ(m_groups.CountVisibleModeWindows(), 0);
}

}  // namespace
