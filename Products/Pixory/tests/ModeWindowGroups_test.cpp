#include "app/application/ModeWindowGroups.h"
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
        m_groups.CloseAllBrowsers();
        m_app.m_pMainWnd = nullptr;
    }

    void CloseWindow(CFrameWnd* frame)
    {
        SendMessageW(frame->m_hWnd, WM_CLOSE, 0, 0);
        PumpWaitingMessages();
    }

    CWinApp m_app;
    CCountingMainWnd m_main;
    ModeWindowGroups m_groups;
};

TEST_F(ModeWindowGroupsTest, AGroupOpensWithAShownManageWindowTitledByTheProduct)
{
    CFrameWnd* frame = m_groups.OpenManageWindowGroup();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(IsWindowVisible(frame->m_hWnd));
    EXPECT_EQ(WindowTextOf(frame->m_hWnd), L"Pixory Keystone 10");
    EXPECT_EQ(m_groups.ManageWindows().size(), 1u);
}

TEST_F(ModeWindowGroupsTest, ClosingTheLastGroupEndsTheProgramUnlessItStaysInTheTray)
{
    for (bool staysInTray : {false, true}) {
        SCOPED_TRACE(staysInTray);
        m_main.closes = 0;
        m_groups.SetStaysInTray([staysInTray] { return staysInTray; });
        int goesOn = 0;
        m_groups.SetOnGroupClosed([&goesOn] { ++goesOn; });
        CFrameWnd* first = m_groups.OpenManageWindowGroup();
        CFrameWnd* second = m_groups.OpenManageWindowGroup();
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

TEST_F(ModeWindowGroupsTest, CloseAllBrowsersClosesEveryGroup)
{
    m_groups.OpenManageWindowGroup();
    m_groups.OpenManageWindowGroup();
    m_groups.CloseAllBrowsers();
    PumpWaitingMessages();
    EXPECT_TRUE(m_groups.Empty());
    EXPECT_EQ(m_main.closes, 1);
}

}  // namespace
