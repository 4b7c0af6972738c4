#include "app/wizard/CStartupWizardDlg.h"

#include "app/options/CBrowserOptions.h"
#include "app/options/CDisplayOptions.h"
#include "app/options/COptions.h"
#include "app/wizard/StartupLinks.h"
#include "app/wizard/StartupPageAddress.h"
#include "commonui/dpi/CDpiScale.h"
#include "commonui/shell/BrowseForFolder.h"
#include "commonui/shell/ItemIdList.h"
#include "commonui/shell/XdgUserDirs.h"
#include "framework/comctl/Controls.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/Dialog.h"
#include "framework/user/Window.h"

#include <cstdlib>

namespace {

constexpr UINT kMenuWidthText = 21533;
constexpr UINT kFinishCaption = 22070;
constexpr UINT kChooseFolderTitle = 1015;
constexpr int kButtonBarHeight = 45;
constexpr wchar_t kNoDefaultFolder[] = L"Please set a default folder.";

}  // namespace

BEGIN_MESSAGE_MAP(CStartupWizardDlg, CDialog)
    ON_BN_CLICKED(kShowAtStartId, OnShowAtStart)
    ON_BN_CLICKED(kBackId, OnBack)
    ON_BN_CLICKED(kNextId, OnNext)
    ON_COMMAND(kStartupOpenLastOn, OnOpenLastOn)
    ON_COMMAND(kStartupOpenLastOff, OnOpenLastOff)
    ON_COMMAND(kStartupChooseDefaultFolder, OnChooseDefaultFolder)
    ON_COMMAND(kStartupConvertCatalogue, OnNeedsManageWindow)
    ON_COMMAND(kStartupCatalogueFolders, OnNeedsManageWindow)
    ON_COMMAND(kStartupChooseIndexerFolders, OnNeedsManageWindow)
    ON_MESSAGE(kStartupGoToPage, OnGoToPageMessage)
    ON_MESSAGE(kStartupSetBackupInterval, OnSetBackupInterval)
END_MESSAGE_MAP()

CStartupWizardDlg::CStartupWizardDlg(CWnd* parent, BOOL viewer, BOOL catalogueFound, COptions* options,
                                     CLockedRef<CGlobalOptions> globalOptions)
    : CDialog(kTemplateId, parent), m_options(options), m_globalOptions(std::move(globalOptions)), m_viewer(viewer),
      m_catalogueFound(catalogueFound)
{
}

void CStartupWizardDlg::BuildPanels() { m_scaling = CDpiScale::Screen().ScaleX(100); }

BOOL CStartupWizardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pagesFolder.empty())
        m_pagesFolder = ProgramStartupFolder();

    RECT client{};
    GetClientRect(&client);
    CString menuWidth;
    menuWidth.LoadString(kMenuWidthText);
    const int menu = CDpiScale::Screen().ScaleX(std::wcstol(menuWidth.GetString(), nullptr, 10));
    const int bar = CDpiScale::Screen().ScaleY(kButtonBarHeight);
    m_menuArea = RECT{0, 0, menu, client.bottom - bar};
    m_pageArea = RECT{menu, 0, client.right, client.bottom - bar};

    GetDlgItemText(kNextId, m_nextCaption);
    m_currentPage = 0;

    m_menu.m_notify = m_hWnd;
    m_menu.Create(m_hWnd, m_menuArea, 0, FALSE);
    m_menu.Navigate(MenuAddress(m_pagesFolder, m_catalogueFound, 0, m_viewer, m_scaling).c_str());
    m_page.m_notify = m_hWnd;
    m_page.Create(m_hWnd, RECT{0, 0, client.right, client.bottom - bar}, 0, TRUE);

    m_lastPage = LastStartupPage(m_pagesFolder);
    if (CWnd* back = GetDlgItem(kBackId))
        back->EnableWindow(FALSE);
    if (!m_globalOptions.IsEmpty()) {
        CLockedRefGuard<CGlobalOptions> global(m_globalOptions);
        CheckDlgButton(m_hWnd, kShowAtStartId, global->ShowStartupWizard ? BST_CHECKED : BST_UNCHECKED);
    }
    ShowHtmlPage(0);
    return TRUE;
}

std::wstring CStartupWizardDlg::DefaultFolderPath()
{
    if (!m_options)
        return kNoDefaultFolder;
    auto browser = m_options->GetBrowserOptions();
    CLockedRefGuard<CBrowserOptions> guard(browser);
    if (!guard->HasDefaultFolder()) {
        // The Pictures folder becomes the default, in memory only.
        std::wstring pictures = XdgUserDir("XDG_PICTURES_DIR").wstring();
        if (LPITEMIDLIST list = pictures.empty() ? nullptr : PathToPidl(pictures.c_str(), nullptr)) {
            guard->SetDefaultFolderPIDL(reinterpret_cast<const BYTE*>(list), GetPidlSize(list));
            ShellFree(list);
        }
    }
    const std::vector<BYTE>& bytes = guard->DefaultFolderPIDL;
    if (bytes.empty() || ValidatedPidlSize(bytes.data(), bytes.size()) == 0)
        return kNoDefaultFolder;
    const std::wstring path = PidlToPath(reinterpret_cast<LPCITEMIDLIST>(bytes.data()));
    return path.empty() ? kNoDefaultFolder : path;
}

std::wstring CStartupWizardDlg::PageAddressFor(UINT page)
{
    StartupPageValues values;
    values.scaling = m_scaling;
    if (m_options) {
        {
            auto browser = m_options->GetBrowserOptions();
            CLockedRefGuard<CBrowserOptions> guard(browser);
            values.openLast = guard->StartInLastDir != 0;
        }
        auto display = m_options->GetDisplayOptions();
        CLockedRefGuard<CDisplayOptions> guard(display);
        values.backupInterval = guard->BackupTimeInterval;
    }
    values.defaultPath = DefaultFolderPath();
    return PageAddress(m_pagesFolder, page, BuildPageQuery(MakePageParameters(values)));
}

void CStartupWizardDlg::ShowHtmlPage(UINT page) { m_page.Navigate(PageAddressFor(page).c_str()); }

void CStartupWizardDlg::LayoutViews(bool withMenu)
{
    RECT client{};
    GetClientRect(&client);
    const int bar = CDpiScale::Screen().ScaleY(kButtonBarHeight);
    const RECT area = withMenu ? m_pageArea : RECT{0, 0, client.right, client.bottom - bar};
    ::SetWindowPos(m_page.GetHwnd(), nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(m_menu.GetHwnd(), withMenu ? SW_SHOWNA : SW_HIDE);
}

void CStartupWizardDlg::GoToPage(UINT page, int panel)
{
    m_menu.Navigate(MenuAddress(m_pagesFolder, m_catalogueFound, page, m_viewer, m_scaling).c_str());
    // Only the HTML panel is made here; other panel numbers change nothing.
    if (panel != 0)
        return;
    SendMessage(WM_SETREDRAW, FALSE, 0);
    ShowHtmlPage(page);
    LayoutViews(page >= 2);
    SendMessage(WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CStartupWizardDlg::EnterLastPage(bool entering)
{
    if (entering) {
        CString finish;
        finish.LoadString(kFinishCaption);
        SetDlgItemText(kNextId, finish);
    } else {
        SetDlgItemText(kNextId, m_nextCaption);
    }
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!entering);
}

void CStartupWizardDlg::OnBack()
{
    if (m_currentPage == m_lastPage)
        EnterLastPage(false);
    if (m_currentPage > 0 && --m_currentPage == 0)
        if (CWnd* back = GetDlgItem(kBackId))
            back->EnableWindow(FALSE);
    GoToPage(m_currentPage, 0);
}

void CStartupWizardDlg::OnNext()
{
    if (m_currentPage == m_lastPage) {
        OnOK();
        return;
    }
    if (m_currentPage == 0)
        if (CWnd* back = GetDlgItem(kBackId))
            back->EnableWindow(TRUE);
    if (++m_currentPage == m_lastPage)
        EnterLastPage(true);
    GoToPage(m_currentPage, 0);
}

LRESULT CStartupWizardDlg::OnGoToPageMessage(WPARAM wParam, LPARAM lParam)
{
    const UINT page = static_cast<UINT>(wParam);
    if (page == m_currentPage)
        return 0;
    CWnd* back = GetDlgItem(kBackId);
    if (m_currentPage == 0) {
        if (back)
            back->EnableWindow(TRUE);
    } else if (m_currentPage == m_lastPage) {
        EnterLastPage(false);
    }
    if (page == 0) {
        if (back)
            back->EnableWindow(FALSE);
    } else if (page == m_lastPage) {
        EnterLastPage(true);
    }
    m_currentPage = page;
    GoToPage(page, static_cast<int>(lParam));
    return 0;
}

void CStartupWizardDlg::OnShowAtStart()
{
    if (m_globalOptions.IsEmpty())
        return;
    CLockedRefGuard<CGlobalOptions> global(m_globalOptions);
    global->ShowStartupWizard = IsDlgButtonChecked(m_hWnd, kShowAtStartId) == BST_CHECKED ? 1 : 0;
}

void CStartupWizardDlg::SetOpenLast(LONG value)
{
    if (!m_options)
        return;
    auto browser = m_options->GetBrowserOptions();
    CLockedRefGuard<CBrowserOptions> guard(browser);
    if (guard->StartInLastDir != value) {
        guard->StartInLastDir = value;
        m_changed = TRUE;
    }
}

void CStartupWizardDlg::OnOpenLastOn() { SetOpenLast(1); }
void CStartupWizardDlg::OnOpenLastOff() { SetOpenLast(0); }

LRESULT CStartupWizardDlg::OnSetBackupInterval(WPARAM, LPARAM interval)
{
    if (!m_options)
        return 0;
    auto display = m_options->GetDisplayOptions();
    CLockedRefGuard<CDisplayOptions> guard(display);
    if (guard->BackupTimeInterval != static_cast<LONG>(interval)) {
        guard->BackupTimeInterval = static_cast<LONG>(interval);
        m_changed = TRUE;
    }
    return 0;
}

void CStartupWizardDlg::OnChooseDefaultFolder()
{
    if (!m_options)
        return;
    wchar_t path[4096] = {};
    const std::wstring current = DefaultFolderPath();
    if (current != kNoDefaultFolder)
        current.copy(path, 4095);
    CString title;
    title.LoadString(kChooseFolderTitle);
    if (!BrowseForFolder(m_hWnd, path, title, false) || current == path)
        return;
    LPITEMIDLIST list = PathToPidl(path, nullptr);
    if (!list)
        return;
    {
        auto browser = m_options->GetBrowserOptions();
        CLockedRefGuard<CBrowserOptions> guard(browser);
        guard->SetDefaultFolderPIDL(reinterpret_cast<const BYTE*>(list), GetPidlSize(list));
    }
    ShellFree(list);
    m_changed = TRUE;
    ShowHtmlPage(0);
}

void CStartupWizardDlg::OnNeedsManageWindow()
{
    // Converting, cataloguing and choosing the indexer's folders run in a
    // Manage window; with any other parent they do nothing.
}

void CStartupWizardDlg::OnOK()
{
    if (m_changed && m_options)
        m_options->SaveAll();
    EndDialog(IDOK);
}

BOOL RunStartupWizard(CWnd* parent, BOOL viewer, BOOL catalogueFound, COptions* options,
                      CLockedRef<CGlobalOptions> globalOptions)
{
    CStartupWizardDlg wizard(parent, viewer, catalogueFound, options, std::move(globalOptions));
    wizard.BuildPanels();
    wizard.DoModal();
    return wizard.IsChanged();
}
