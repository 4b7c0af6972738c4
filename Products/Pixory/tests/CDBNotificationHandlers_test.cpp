#include "app/application/CDBNotificationHandlers.h"
#include "ApplicationWindowsTestSupport.h"
#include "framework/afx/CWnd.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "testing/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A window that records the change masks it is told, and may leave the
// handlers' list while it handles one.
class CUpdatedWnd : public CWnd {
public:
    std::vector<std::pair<CUpdatedWnd*, WPARAM>>* log = nullptr;
    CDBNotificationHandlers* leaveOnUpdate = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CATALOGUE_CHANGED) {
            log->push_back({this, wParam});
            if (leaveOnUpdate)
                leaveOnUpdate->RemoveHandler(this);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CDBNotificationHandlersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseLanguageModule());
        for (CUpdatedWnd* window : {&m_manage, &m_viewer}) {
            ASSERT_TRUE(window->CreateEx(0, AfxRegisterWndClass(L"UpdatedTestWnd"), L"", WS_OVERLAPPEDWINDOW, 0, 0, 0,
                                         0, nullptr, nullptr));
            window->log = &m_log;
        }
    }
    void TearDown() override
    {
        m_manage.DestroyWindow();
        m_viewer.DestroyWindow();
    }

    std::vector<std::pair<CUpdatedWnd*, WPARAM>> m_log;
    CUpdatedWnd m_manage;
    CUpdatedWnd m_viewer;
    CDBNotificationHandlers m_handlers;
};

TEST_F(CDBNotificationHandlersTest, AnUpdateReachesEveryWindowTheLastRegisteredFirst)
{
    m_handlers.AddHandler(&m_manage);
    m_handlers.AddHandler(&m_viewer);
    CDBUpdateNotif update;
    update.changeMask = 5;
    EXPECT_EQ(m_handlers.Notify(&update), 1);
    EXPECT_TRUE(m_log.empty()) << "posted, not sent";
    PumpWaitingMessages();
    const std::vector<std::pair<CUpdatedWnd*, WPARAM>> expected{{&m_viewer, 5}, {&m_manage, 5}};
    EXPECT_EQ(m_log, expected);

    m_log.clear();
    update.postFlag = 0;
    update.changeMask = 2;
    m_handlers.Notify(&update);
    EXPECT_EQ(m_log.size(), 2u) << "sent: handled before Notify returns";
}

TEST_F(CDBNotificationHandlersTest, NothingToAnnounceReachesNoWindow)
{
    m_handlers.AddHandler(&m_manage);
    CDBUpdateNotif empty;
    CNotification maintenance(2);
    EXPECT_EQ(m_handlers.Notify(&empty), 1);
    EXPECT_EQ(m_handlers.Notify(&maintenance), 1);
    EXPECT_EQ(m_handlers.Notify(nullptr), 1);
    m_handlers.RemoveHandler(&m_manage);
    CDBUpdateNotif update;
    update.changeMask = 1;
    m_handlers.Notify(&update);
    PumpWaitingMessages();
    EXPECT_TRUE(m_log.empty());
}

// The catalogue's thread sends while the window, on the main thread, leaves
// the list in its handler: the list's lock must not be held over the send.
TEST_F(CDBNotificationHandlersTest, AWindowMayLeaveWhileASentUpdateIsDelivered)
{
    m_handlers.AddHandler(&m_manage);
    m_handlers.AddHandler(&m_viewer);
    m_viewer.leaveOnUpdate = &m_handlers;
    std::atomic<bool> done{false};
    std::thread catalogue([this, &done] {
        CDBUpdateNotif update;
        update.changeMask = 3;
        update.postFlag = 0;
        m_handlers.Notify(&update);
        done = true;
    });
    EXPECT_TRUE(testing_support::WaitUntil([&done] {
        PumpWaitingMessages();
        return done.load();
    }));
    catalogue.join();
    EXPECT_EQ(m_log.size(), 2u);
    EXPECT_EQ(m_handlers.HandlerCount(), 1u);
}

}  // namespace
