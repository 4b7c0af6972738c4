// Not run by CTest: scripts/screenshot-wizard.sh runs it on a virtual X
// screen. Opens the start-up wizard on the program's own pages and saves
// wizard-welcome.png (page 0, full width) and wizard-menu.png (page 2, with
// the menu) in $PIXORY_SCREENSHOT_DIR.
#include "ApplicationWindowsTestSupport.h"
#include "OptionsTestRegistry.h"
#include "app/options/COptions.h"
#include "app/wizard/CStartupWizardDlg.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>
#include <deque>
#include <functional>

namespace {

std::deque<std::function<void()>> g_shots;

void NextShot(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (g_shots.empty()) {
        KillTimer(nullptr, timer);
        return;
    }
    auto shot = g_shots.front();
    g_shots.pop_front();
    shot();
}

}  // namespace

TEST(StartupWizardScreenshot, DISABLED_WelcomeAndMenuPages)
{
    ASSERT_TRUE(UseLanguageModule());
    RegisterControlClasses();
    options_test::OptionsTestRegistry registry;
    COptions options(options_test::kProductKey);
    const char* folder = std::getenv("PIXORY_SCREENSHOT_DIR");
    const QString dir = folder ? QString::fromLocal8Bit(folder) : QDir::currentPath();

    CStartupWizardDlg wizard(nullptr, FALSE, FALSE, &options, CLockedRef<CGlobalOptions>());
    wizard.SetPagesFolder(QString::fromUtf8(PIXORY_WIZARD_PAGES).toStdWString());
    wizard.BuildPanels();
    g_shots = {
        [&] { SaveWindowGrab(wizard.m_hWnd, dir, "wizard-welcome.png"); },
        [&] { PostMessageW(GetDlgItem(wizard.m_hWnd, CStartupWizardDlg::kNextId), BM_CLICK, 0, 0); },
        [&] { PostMessageW(GetDlgItem(wizard.m_hWnd, CStartupWizardDlg::kNextId), BM_CLICK, 0, 0); },
        [] {},
        [&] { SaveWindowGrab(wizard.m_hWnd, dir, "wizard-menu.png"); },
        [&] { PostMessageW(wizard.m_hWnd, WM_CLOSE, 0, 0); },
    };
    SetTimer(nullptr, 0, 500, &NextShot);
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
}
