// The start-up wizard: its links, its page addresses and a whole run played
// by synthetic link clicks and button presses against temporary options.
#include "ApplicationWindowsTestSupport.h"
#include "OptionsTestRegistry.h"
#include "app/options/CBrowserOptions.h"
#include "app/options/CDisplayOptions.h"
#include "app/options/COptions.h"
#include "app/wizard/CStartupWizardDlg.h"
#include "app/wizard/StartupLinks.h"
#include "app/wizard/StartupPageAddress.h"
#include "commonui/shell/ItemIdList.h"
#include "framework/comctl/Controls.h"
#include "framework/html/HtmlView.h"
#include "framework/user/Dialog.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using options_test::OptionsTestRegistry;

constexpr WPARAM Cmd(UINT id) { return MAKEWPARAM(id, 1); }

TEST(StartupLinksTest, PageLinksPostTheirCommandsInOrder)
{
    const struct {
        const wchar_t* address;
        std::vector<std::pair<UINT, LPARAM>> posted;  // message or command id, lParam
    } cases[] = {
        {L"startup://open_last/?checked=on", {{kStartupOpenLastOn, 0}}},
        {L"STARTUP://Open_Last/?CHECKED=ON", {{kStartupOpenLastOn, 0}}},
        {L"startup://open_last/", {{kStartupOpenLastOff, 0}}},
        {L"startup://browse_for_default/", {{kStartupChooseDefaultFolder, 0}}},
        {L"startup://reminder_period/?backup_interval=3", {{kStartupSetBackupInterval, 3}}},
        {L"startup://reminder_period/?backup_interval=x", {}},  // no number: nothing is sent
        {L"startup://reminder_period/", {}},
        {L"startup://x/browse_for_db_target/open_last/database_conversion/?checked=on",
         {{kStartupConvertCatalogue, 0}, {kStartupOpenLastOn, 0}, {kStartupChooseIndexerFolders, 0}}},
        {L"startup://nothing/", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.address).size());
        const auto commands = PageLinkCommands(c.address);
        ASSERT_EQ(commands.size(), c.posted.size());
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (c.posted[i].first == kStartupSetBackupInterval) {
                EXPECT_EQ(commands[i].message, kStartupSetBackupInterval);
                EXPECT_EQ(commands[i].lParam, c.posted[i].second);
            } else {
                EXPECT_EQ(commands[i].message, WM_COMMAND);
                EXPECT_EQ(commands[i].wParam, Cmd(c.posted[i].first));
                EXPECT_EQ(commands[i].lParam, 0);
            }
        }
    }
    EXPECT_TRUE(IsStartupLink(L"StartUp://2/"));
    EXPECT_FALSE(IsStartupLink(L"/opt/startup://2/"));
}

TEST(StartupLinksTest, MenuLinksChoosePageAndPanel)
{
    const struct {
        const wchar_t* address;
        WPARAM page;
        LPARAM panel;
    } cases[] = {{L"startup://3/", 3, 0}, {L"startup://12", 12, 0}, {L"startup://2:prefs1/", 2, 1},
                 {L"startup://4:PREFS2/x", 4, 2}, {L"startup://x/", 0, 0}};
    for (const auto& c : cases) {
        const auto command = MenuLinkCommand(c.address);
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->message, kStartupGoToPage);
        EXPECT_EQ(command->wParam, c.page);
        EXPECT_EQ(command->lParam, c.panel);
    }
    EXPECT_FALSE(MenuLinkCommand(L"/pages/2.html").has_value());
}

TEST(StartupPageAddressTest, QueriesKeepTheirOrderAndEscapeValues)
{
    StartupPageValues values;
    values.scaling = 100;
    values.openLast = true;
    values.backupInterval = 2;
    values.scanTargetIsSet = true;
    values.defaultPath = L"/home/ann/Photos";
    EXPECT_EQ(PageAddress(L"/opt/pk/startup", 3, BuildPageQuery(MakePageParameters(values))),
              L"/opt/pk/startup/3.html?&scaling=100&OpenLast=true&BackupInterval=2&ScanTargetIsSet=true"
              L"&DefaultPath=/home/ann/Photos");

    // A folder name can neither end its value nor add a parameter.
    values.openLast = false;
    values.scanTargetIsSet = false;
    values.scaling = 125;
    values.defaultPath = L"/p/a&OpenLast=true #\u00e9";
    EXPECT_EQ(BuildPageQuery(MakePageParameters(values)),
              L"&scaling=125&BackupInterval=2&DefaultPath=/p/a%26OpenLast%3Dtrue%20%23%C3%A9");
    EXPECT_EQ(FillHtmlPlaceholders(L"{{DefaultPath}}|{{OpenLast}}", BuildPageQuery(MakePageParameters(values))),
              L"/p/a&amp;OpenLast=true #\u00e9|");

    EXPECT_EQ(MenuAddress(L"/opt/pk/startup", TRUE, 2, FALSE, 150),
              L"file:///opt/pk/startup/menu.html?founddb=1&pagenum=2&viewer=0&scaling=150");
}

TEST(StartupPageAddressTest, TheLastPageCountsFilesWithoutGaps)
{
    testing_support::ScopedTempDir dir;
    const std::wstring folder = dir.Path().wstring();
    EXPECT_EQ(LastStartupPage(folder), 0u);
    std::ofstream(dir / "0.html") << "x";
    EXPECT_EQ(LastStartupPage(folder), 1u);
    std::ofstream(dir / "1.html") << "x";
    std::ofstream(dir / "2.html") << "x";
    std::ofstream(dir / "4.html") << "x";
    EXPECT_EQ(LastStartupPage(folder), 2u);
}

// Steps run one per tick while the wizard is modal; a step answering
// false waits for the next tick.
std::deque<std::function<bool()>> g_steps;

void Tick(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!g_steps.empty() && g_steps.front()())
        g_steps.pop_front();
    if (g_steps.empty())
        KillTimer(nullptr, timer);
}

class StartupWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseLanguageModule());
        RegisterControlClasses();
        for (int page = 0; page < 4; ++page)
            std::ofstream(pages / (std::to_string(page) + ".html"))
                << "<p>Page " << page << " in {{DefaultPath}} every {{BackupInterval}}</p>";
        std::ofstream(pages / "menu.html") << "<a href=\"startup://2/\">Two</a>";
        // A default folder the pages show.
        LPITEMIDLIST list = PathToPidl(pages.Path().wstring().c_str(), nullptr);
        ASSERT_NE(list, nullptr);
        CLockedRef<CBrowserOptions> browser = options.GetBrowserOptions();
        CLockedRefGuard<CBrowserOptions>(browser)->SetDefaultFolderPIDL(reinterpret_cast<const BYTE*>(list),
                                                                         GetPidlSize(list));
        ShellFree(list);
    }

    CStartupWizardDlg& Wizard()
    {
        if (!wizard) {
            wizard = std::make_unique<CStartupWizardDlg>(nullptr, FALSE, TRUE, &options, CLockedRef<CGlobalOptions>());
            wizard->SetPagesFolder(pages.Path().wstring());
            wizard->BuildPanels();
        }
        return *wizard;
    }
    std::function<bool()> ClickLink(bool menu, const std::wstring& href)
    {
        return [this, menu, href] {
            if (!Wizard().m_hWnd)
                return false;
            FollowHtmlViewLink(menu ? Wizard().GetMenuView() : Wizard().GetPageView(), href);
            return true;
        };
    }
    std::function<bool()> Press(int id)
    {
        return [this, id] {
            if (!Wizard().m_hWnd)
                return false;
            PostMessageW(GetDlgItem(Wizard().m_hWnd, id), BM_CLICK, 0, 0);
            return true;
        };
    }
    std::function<bool()> Check(const std::function<void()>& body)
    {
        return [this, body] {
            if (!Wizard().m_hWnd)
                return false;
            body();
            return true;
        };
    }
    INT_PTR Run(std::vector<std::function<bool()>> steps)
    {
        g_steps.assign(steps.begin(), steps.end());
        SetTimer(nullptr, 0, 5, &Tick);
        return Wizard().DoModal();
    }
    LONG Saved(LONG CBrowserOptions::*field)
    {
        COptions fresh(options_test::kProductKey);
        CLockedRef<CBrowserOptions> browser = fresh.GetBrowserOptions();
        return CLockedRefGuard<CBrowserOptions>(browser).Get()->*field;
    }
    bool SavedDefaultFolder()
    {
        COptions fresh(options_test::kProductKey);
        CLockedRef<CBrowserOptions> browser = fresh.GetBrowserOptions();
        return CLockedRefGuard<CBrowserOptions>(browser)->HasDefaultFolder();
    }
    LONG SavedInterval()
    {
        COptions fresh(options_test::kProductKey);
        CLockedRef<CDisplayOptions> display = fresh.GetDisplayOptions();
        return CLockedRefGuard<CDisplayOptions>(display)->BackupTimeInterval;
    }

    Watchdog watchdog;
    OptionsTestRegistry registry;
    testing_support::ScopedTempDir pages;
    COptions options{options_test::kProductKey};
    std::unique_ptr<CStartupWizardDlg> wizard;
};

TEST_F(StartupWizardTest, LinksAndButtonsWalkThePagesAndOkSavesTheChoices)
{
    std::wstring firstText, afterMenu, lastCaption;
    bool backOnFirst = true, okOnLast = true;
    UINT pageAfterMenu = 0;
    const INT_PTR result = Run({
        Check([&] {
            firstText = HtmlViewPlainText(Wizard().GetPageView());
            backOnFirst = IsWindowEnabled(GetDlgItem(Wizard().m_hWnd, CStartupWizardDlg::kBackId));
        }),
        ClickLink(false, L"startup://Open_Last/?CHECKED=ON"),
        ClickLink(false, L"startup://reminder_period/?backup_interval=3"),
        ClickLink(true, L"startup://2/"),
        Check([&] {
            pageAfterMenu = Wizard().GetCurrentPage();
            afterMenu = HtmlViewAddress(Wizard().GetPageView());
        }),
        Press(CStartupWizardDlg::kNextId),
        Check([&] {
            lastCaption = WindowTextOf(GetDlgItem(Wizard().m_hWnd, CStartupWizardDlg::kNextId));
            okOnLast = IsWindowEnabled(GetDlgItem(Wizard().m_hWnd, IDOK));
        }),
        Press(CStartupWizardDlg::kNextId),  // Next on the last page is OK
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Wizard().GetLastPage(), 3u);
    EXPECT_EQ(firstText, L"Page 0 in " + pages.Path().wstring() + L" every 2");
    EXPECT_FALSE(backOnFirst);
    EXPECT_EQ(pageAfterMenu, 2u);
    EXPECT_NE(afterMenu.find(L"/2.html?&scaling="), std::wstring::npos);
    EXPECT_NE(afterMenu.find(L"&OpenLast=true&BackupInterval=3&"), std::wstring::npos);
    EXPECT_EQ(lastCaption, L"&Finish");
    EXPECT_FALSE(okOnLast);
    EXPECT_TRUE(Wizard().IsChanged());
    EXPECT_EQ(Saved(&CBrowserOptions::StartInLastDir), 1);
    EXPECT_EQ(SavedInterval(), 3);
    EXPECT_TRUE(SavedDefaultFolder());
}

TEST_F(StartupWizardTest, ClosingKeepsTheChoicesInMemoryWithoutSaving)
{
    const INT_PTR result = Run({ClickLink(false, L"startup://open_last/?checked=on"),
                                Check([&] { PostMessageW(Wizard().m_hWnd, WM_CLOSE, 0, 0); })});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(Wizard().IsChanged());
    CLockedRef<CBrowserOptions> browser = options.GetBrowserOptions();
    EXPECT_EQ(CLockedRefGuard<CBrowserOptions>(browser)->StartInLastDir, 1);
    EXPECT_EQ(Saved(&CBrowserOptions::StartInLastDir), 0);
}

TEST_F(StartupWizardTest, ChoicesThatChangeNothingLeaveTheOptionsUnsaved)
{
    const INT_PTR result = Run({ClickLink(false, L"startup://open_last/"),
                                ClickLink(false, L"startup://reminder_period/?backup_interval=2"),
                                ClickLink(false, L"startup://browse_for_db_target/"),
                                ClickLink(false, L"startup://database_conversion/"), Press(IDOK)});
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(Wizard().IsChanged());
    EXPECT_FALSE(SavedDefaultFolder());
}

}  // namespace
