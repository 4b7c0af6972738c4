#include "app/application/CTrayWnd.h"
#include "ApplicationWindowsTestSupport.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct RecordingTrayActions : TrayWindowActions {
    void BringModeWindowsToFront() override { calls.push_back("front"); }
    void OpenManageWindowGroup() override { calls.push_back("browse"); }
    void OpenViewerWindowGroup() override { calls.push_back("viewer"); }
    void CloseAllModeWindows() override { calls.push_back("close-all"); }
    void RunScreenCapture() override { calls.push_back("capture"); }
    void ShowAbout() override { calls.push_back("about"); }
    void DispatchMailboxLine(const std::wstring& line) override { lines.push_back(line); }
    void StoreFileAssociationAnswers(DWORD, DWORD) override { calls.push_back("associations"); }

    std::vector<std::string> calls;
    std::vector<std::wstring> lines;
};

class TrayWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseLanguageModule());
        ASSERT_TRUE(m_tray.CreateTrayWindow(L"PixoryKeystone.sip", L"/nowhere/PixoryXqKeystone10.exe"));
    }

    std::vector<std::string> Notify(WPARAM id, LPARAM mouse)
    {
        m_actions.calls.clear();
        SendMessageW(m_tray.m_hWnd, kTrayNotifyMessage, id, mouse);
        PumpWaitingMessages();
        return m_actions.calls;
    }

    RecordingTrayActions m_actions;
    CTrayWnd m_tray{m_actions};
};

using Calls = std::vector<std::string>;

TEST_F(TrayWindowTest, IsNamedAndNeverShown)
{
    EXPECT_EQ(WindowTextOf(m_tray.m_hWnd), L"Pixory-Tray");
    EXPECT_FALSE(IsWindowVisible(m_tray.m_hWnd));
    EXPECT_NE(m_tray.taskbarCreatedMessage, 0u);
}

TEST_F(TrayWindowTest, IconNotificationsActOnlyForItsOwnIcon)
{
    EXPECT_EQ(Notify(kTrayIconId + 1, WM_LBUTTONDOWN), Calls{});
    EXPECT_EQ(Notify(kTrayIconId, WM_LBUTTONDOWN), Calls{"front"});
    EXPECT_EQ(Notify(kTrayIconId, WM_LBUTTONDBLCLK), Calls{"browse"});
    EXPECT_EQ(Notify(kTrayIconId, WM_MOUSEMOVE), Calls{});
}

TEST_F(TrayWindowTest, MenuCommandsReachTheirActions)
{
    const std::pair<UINT, const char*> table[] = {
        {kTrayBrowse, "browse"}, {kTrayNewViewer, "viewer"}, {kTrayScreenCapture, "capture"},
        {kTrayAbout, "about"},   {kAppAboutCommand, "about"},
    };
    for (const auto& [command, call] : table) {
        m_actions.calls.clear();
        SendMessageW(m_tray.m_hWnd, WM_COMMAND, command, 0);
        EXPECT_EQ(m_actions.calls, Calls{call}) << command;
    }
}

TEST_F(TrayWindowTest, AMailboxLineIsDispatchedOnce)
{
    ASSERT_TRUE(PostOwned(m_tray.m_hWnd, kTrayMailboxMessage, 0, std::make_unique<std::wstring>(L"[cmd-line(/tray)]")));
    PumpWaitingMessages();
    PumpWaitingMessages();
    EXPECT_EQ(m_actions.lines, std::vector<std::wstring>{L"[cmd-line(/tray)]"});
}

TEST_F(TrayWindowTest, ExitClosesTheModeWindowsThenItself)
{
    const HWND tray = m_tray.m_hWnd;
    SendMessageW(tray, WM_COMMAND, kTrayExit, 0);
    EXPECT_EQ(m_actions.calls, Calls{"close-all"});
    EXPECT_FALSE(IsWindow(tray));
    // The association check has been waited for and, as the shell layer
    // answered failure, stored nothing.
    EXPECT_EQ(std::count(m_actions.calls.begin(), m_actions.calls.end(), "associations"), 0);
}

}  // namespace
