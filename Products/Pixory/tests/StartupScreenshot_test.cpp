// Not run by CTest: scripts/screenshot-startup.sh runs these on a virtual X
// screen. The splash is kept up for two seconds and saved as splash.png;
// the tray icon's menu is opened as a right click on the icon opens it,
// kept up for two seconds and saved as traymenu.png, in
// $PIXORY_SCREENSHOT_DIR.
#include "app/application/CSplashFactory.h"
#include "app/application/CSplashWnd.h"
#include "app/application/CTrayWnd.h"
#include "ApplicationWindowsTestSupport.h"
#include "framework/user/Cursors.h"
#include "framework/user/Menu.h"
#include "framework/user/MessageLoop.h"

#include <gtest/gtest.h>

#include <QDir>

#include <chrono>
#include <thread>

namespace {

QString g_dir;

void Save(HWND hwnd, const char* name) { SaveWindowGrab(hwnd, g_dir, name); }

void PumpFor(std::chrono::milliseconds span)
{
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        PumpWaitingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void CALLBACK_GrabMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND menu = FindWindowExW(nullptr, nullptr, L"#32768", nullptr);
    if (!menu || !IsWindowVisible(menu))
        return;
    KillTimer(nullptr, timer);
    Save(menu, "traymenu.png");
}

void CALLBACK_CloseMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    EndMenu();
}

struct NoTrayActions : TrayWindowActions {
    void BringModeWindowsToFront() override {}
    void OpenManageWindowGroup() override {}
    void OpenViewerWindowGroup() override {}
    void CloseAllModeWindows() override {}
    void RunScreenCapture() override {}
    void ShowAbout() override {}
    void DispatchMailboxLine(const std::wstring&) override {}
    void StoreFileAssociationAnswers(DWORD, DWORD) override {}
};

}  // namespace

TEST(StartupScreenshot, DISABLED_SplashAndTrayMenu)
{
    Watchdog watchdog(std::chrono::seconds(60));
    g_dir = qEnvironmentVariable("PIXORY_SCREENSHOT_DIR", QDir::tempPath());
    ASSERT_TRUE(UseLanguageModule());

    CSplashFactory splash;
    ASSERT_TRUE(splash.ShowSplash(RUNTIME_CLASS(CMySplashWnd), 0));
    PumpFor(std::chrono::milliseconds(300));
    Save(splash.SplashWindow(), "splash.png");
    PumpFor(std::chrono::milliseconds(1700));
    splash.CloseSplash(nullptr);

    NoTrayActions actions;
    CTrayWnd tray(actions);
    ASSERT_TRUE(tray.CreateTrayWindow(L"PixoryKeystone.sip", L"PixoryXqKeystone10.exe"));
    SetCursorPos(420, 300);
    SetTimer(nullptr, 0, 300, CALLBACK_GrabMenu);
    SetTimer(nullptr, 0, 2300, CALLBACK_CloseMenu);
    SendMessageW(tray.m_hWnd, kTrayNotifyMessage, kTrayIconId, WM_RBUTTONDOWN);
}
