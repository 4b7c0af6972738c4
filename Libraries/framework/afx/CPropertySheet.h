#pragma once
// A property sheet: a dialog that shows one of its pages at a time, chosen
// with a tab control (12320), with OK, Cancel, Apply (12321) and Help; or,
// in wizard mode, without tabs but with Back, Next and Finish (12323 to
// 12325), a header band over the pages (wizard-97 style) and the dividers
// 12327 under the header and 12326 over the buttons.
//
// The sheet's own work (its buttons, the PSM_ messages, the tab changes)
// is its default window procedure, so a derived sheet's message map may
// handle any of them and still call Default() for the standard behaviour.
//
// Pages are created when first shown and sized to the largest page
// template. Every change of page asks the page being left (PSN_KILLACTIVE)
// and the page being entered (PSN_SETACTIVE); OK applies every created page
// (PSN_APPLY), Cancel asks the current page (PSN_QUERYCANCEL) and then
// resets every page (PSN_RESET). Any of these answers may keep the sheet
// where it is. A page may end or destroy the sheet inside any notice; the
// sheet checks that it still lives before it goes on.
#include "framework/afx/CPropertyPage.h"
#include "framework/afx/CTabCtrl.h"

#include <set>
#include <vector>

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
    DECLARE_MESSAGE_MAP()
public:
    CPropertySheet();
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    // A wizard-97 sheet with a watermark and a header bitmap.
    CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage, HBITMAP watermark, HPALETTE palette = nullptr,
                   HBITMAP header = nullptr);
    void Construct(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    void Construct(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

    PROPSHEETHEADERW m_psh{};
    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const;
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // As a user's change: the pages may refuse it. TRUE when it happened.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    void SetTitle(LPCWSTR title, UINT style = 0);
    CTabCtrl* GetTabControl();

    void SetWizardMode();
    BOOL IsWizard() const;
    void SetWizardButtons(DWORD flags);
    void SetFinishText(LPCWSTR text);
    // Clicks the button (a PSBTN_ value); a disabled button does nothing.
    void PressButton(int button);

    // IDOK, IDCANCEL or (wizards) ID_WIZFINISH; -1 when the sheet could
    // not be made.
    virtual INT_PTR DoModal();
    // A modeless sheet; it destroys itself when closed.
    virtual BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    LRESULT HandleInitDialog(WPARAM, LPARAM);

private:
    std::vector<BYTE> BuildTemplate();
    void BuildChildren();
    void AddTab(int index);
    bool CreatePage(int index);
    void PlacePage(int index);
    LRESULT NotifyPage(int index, UINT code, LPARAM lParam = 0);
    bool Alive() const;
    bool ChangePage(int target, int direction);
    bool ChangePageNow(int target, int direction);
    void ShowPage(int index);
    void UpdateHeader();
    void PaintHeader();
    void PaintHeaderBitmap(HDC dc, const RECT& band);
    bool Apply(bool closing);
    void Cancel();
    void WizardNext();
    void WizardBack();
    void WizardFinish();
    void SetDefaultButton();
    LRESULT SheetCommand(WPARAM wParam, LPARAM lParam);
    LRESULT SheetMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
    bool HasHeader() const;
    bool PageHidesHeader(int index) const;
    int IndexOfTemplate(UINT_PTR id) const;
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }

    std::vector<CPropertyPage*> m_pages;
    int m_current = -1;
    bool m_modal = false;
    bool m_ended = false;
    bool m_changing = false; // a change of page is under way
    DWORD m_wizardButtons = 0;
    std::set<HWND> m_changed;
    RECT m_pageArea{};     // interior pages, client pixels
    RECT m_exteriorArea{}; // wizard pages without the header band
    CTabCtrl m_tabObject;
};
