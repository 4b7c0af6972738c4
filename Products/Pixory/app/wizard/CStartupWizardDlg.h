#pragma once
// The start-up wizard: a modal dialog that shows the program's own HTML
// pages ("startup/<n>.html", with "menu.html" beside them from page 2 on)
// and turns their "startup://" links into choices. Every choice is written
// at once into the option groups in memory and sets the changed flag; OK
// saves the groups when something changed, closing the window keeps the
// choices in memory without saving. The caller receives the changed flag.
//
// The catalogue conversion, the cataloguing of chosen folders and the
// choice of the indexer's folders need a Manage window as parent; with any
// other parent they do nothing.
#include "app/options/CGlobalOptions.h"
#include "app/options/CLockedRef.h"
#include "app/wizard/CStartupHTMLCtrl.h"
#include "app/wizard/CStartupMenuBarCtrl.h"
#include "framework/afx/CDialog.h"

#include <string>

class COptions;

class CStartupWizardDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kTemplateId = 21522;
    static constexpr UINT kShowAtStartId = 21521;
    static constexpr UINT kBackId = 21515;
    static constexpr UINT kNextId = 21517;

    CStartupWizardDlg(CWnd* parent, BOOL viewer, BOOL catalogueFound, COptions* options,
                      CLockedRef<CGlobalOptions> globalOptions);

    // The folder of the pages; the program's own unless set before DoModal.
    void SetPagesFolder(const std::wstring& folder) { m_pagesFolder = folder; }
    // Computes the scaling value before the dialog opens.
    void BuildPanels();

    BOOL IsChanged() const { return m_changed; }
    UINT GetCurrentPage() const { return m_currentPage; }
    UINT GetLastPage() const { return m_lastPage; }
    HWND GetPageView() const { return m_page.GetHwnd(); }
    HWND GetMenuView() const { return m_menu.GetHwnd(); }
    // The page address ShowHtmlPage would load for page n now.
    std::wstring PageAddressFor(UINT page);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnShowAtStart();
    void OnBack();
    void OnNext();
    void OnOpenLastOn();
    void OnOpenLastOff();
    void OnChooseDefaultFolder();
    void OnNeedsManageWindow();
    LRESULT OnGoToPageMessage(WPARAM page, LPARAM panel);
    LRESULT OnSetBackupInterval(WPARAM, LPARAM interval);

    void SetOpenLast(LONG value);
    void ShowHtmlPage(UINT page);
    void GoToPage(UINT page, int panel);
    void EnterLastPage(bool entering);
    std::wstring DefaultFolderPath();
    void LayoutViews(bool withMenu);

    CStartupMenuBarCtrl m_menu;
    CStartupHTMLCtrl m_page;
    COptions* m_options;
    CLockedRef<CGlobalOptions> m_globalOptions;
    BOOL m_viewer;
    BOOL m_catalogueFound;
    BOOL m_changed = FALSE;
    CString m_nextCaption;
    UINT m_lastPage = 0;
    UINT m_currentPage = 0;
    int m_scaling = 100;
    RECT m_menuArea{};
    RECT m_pageArea{};
    std::wstring m_pagesFolder;
};

// Runs the wizard modally over the parent with the options and tells
// whether anything changed.
BOOL RunStartupWizard(CWnd* parent, BOOL viewer, BOOL catalogueFound, COptions* options,
                      CLockedRef<CGlobalOptions> globalOptions);
