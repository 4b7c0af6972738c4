#include "app/application/CSplashFactory.h"
#include "app/application/CSplashWnd.h"
#include "ApplicationWindowsTestSupport.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <gtest/gtest.h>

namespace {

class SplashFactoryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UseLanguageModule()); }
    CSplashFactory m_factory;
};

TEST_F(SplashFactoryTest, ClosingWhenNoneWasShownDoesNothing)
{
    EXPECT_EQ(m_factory.CloseSplash(nullptr), FALSE);
    EXPECT_FALSE(m_factory.IsShown());
}

TEST_F(SplashFactoryTest, TheSplashRefusesOutsideClosesAndGoesWhenStartUpClosesIt)
{
    ASSERT_TRUE(m_factory.ShowSplash(RUNTIME_CLASS(CMySplashWnd), 0));
    const HWND splash = m_factory.SplashWindow();
    ASSERT_TRUE(IsWindow(splash));
    EXPECT_TRUE(IsWindowVisible(splash));
    RECT rect{};
    GetWindowRect(splash, &rect);
    EXPECT_EQ(rect.right - rect.left, 400) << "the 96-DPI picture's size";
    EXPECT_EQ(rect.bottom - rect.top, 250);

    SendMessageW(splash, WM_CLOSE, 0, 0);
    PumpWaitingMessages();
    EXPECT_TRUE(IsWindow(splash)) << "a close the splash did not permit is ignored";

    EXPECT_EQ(m_factory.CloseSplash(nullptr), TRUE);
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_EQ(m_factory.CloseSplash(nullptr), FALSE) << "only the first close after showing counts";
}

TEST_F(SplashFactoryTest, ItsOwnTimerClosesItAndStartUpStillClosesOnce)
{
    ASSERT_TRUE(m_factory.ShowSplash(RUNTIME_CLASS(CMySplashWnd), 0));
    const HWND splash = m_factory.SplashWindow();
    SendMessageW(splash, WM_TIMER, CSplashWnd::kLifetimeTimer + 1, 0);
    PumpWaitingMessages();
    EXPECT_TRUE(IsWindow(splash)) << "another timer leaves it";

    SendMessageW(splash, WM_TIMER, CSplashWnd::kLifetimeTimer, 0);
    PumpWaitingMessages();
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_EQ(m_factory.CloseSplash(nullptr), TRUE);
    EXPECT_EQ(m_factory.CloseSplash(nullptr), FALSE);
}

TEST_F(SplashFactoryTest, ShownOncePerRun)
{
    ASSERT_TRUE(m_factory.ShowSplash(RUNTIME_CLASS(CMySplashWnd), 0));
    EXPECT_FALSE(m_factory.ShowSplash(RUNTIME_CLASS(CMySplashWnd), 0));
    EXPECT_EQ(m_factory.CloseSplash(nullptr), TRUE);
}

TEST_F(SplashFactoryTest, AMissingPictureShowsNoSplash)
{
    // The generic splash names no picture.
    EXPECT_EQ(m_factory.ShowSplash(RUNTIME_CLASS(CSplashWnd), 0), FALSE);
    EXPECT_FALSE(m_factory.IsShown());
}

}  // namespace
