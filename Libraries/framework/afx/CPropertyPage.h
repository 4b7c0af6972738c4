#pragma once
// One page of a property sheet or wizard, made from a dialog template as a
// child dialog of the sheet (the sheet forces WS_CHILD | DS_CONTROL). The
// sheet talks to its pages with WM_NOTIFY and a PSHNOTIFY; a page's message
// map sees those notices first, then the virtual handlers below answer
// them. The defaults keep the page's members and controls in step: the
// page loads its controls when it is shown again (OnSetActive), saves them
// when left (OnKillActive) and refuses to be left while they do not
// validate. So pages that share one data record see each other's values.
#include "framework/afx/CDialog.h"
#include "framework/win/SheetRecords.h"

#include <vector>

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    // Caption, header title and subtitle are string resources (0: none).
    explicit CPropertyPage(UINT templateId, UINT captionId = 0, UINT headerTitleId = 0, UINT headerSubTitleId = 0);
    void Construct(UINT templateId, UINT captionId = 0, UINT headerTitleId = 0, UINT headerSubTitleId = 0);
    // A page made from a template held in memory (the bytes of a dialog
    // template, classic or extended), for code with no resource module of
    // its own. The tab shows the template's title.
    explicit CPropertyPage(std::vector<BYTE> templateBytes);
    void ConstructIndirect(std::vector<BYTE> templateBytes);
    // The in-memory template; empty for a page made from a resource.
    const std::vector<BYTE>& GetTemplateBytes() const { return m_templateBytes; }

    // The page's description as the sheet reads it; callers may change its
    // flags (PSP_HASHELP, PSP_HIDEHEADER ...) before the sheet is shown.
    PROPSHEETPAGEW m_psp{};
    CString m_strCaption;
    CString m_strHeaderTitle;
    CString m_strHeaderSubTitle;

    // PSN_SETACTIVE: FALSE keeps the page from being shown (a wizard then
    // moves on in the same direction).
    virtual BOOL OnSetActive();
    // PSN_KILLACTIVE: FALSE keeps the page current.
    virtual BOOL OnKillActive();
    // PSN_APPLY: FALSE keeps the sheet open on this page.
    virtual BOOL OnApply();
    // PSN_RESET: the sheet is being cancelled.
    virtual void OnReset();
    // PSN_QUERYCANCEL: FALSE refuses the cancel.
    virtual BOOL OnQueryCancel();
    // PSN_WIZBACK / PSN_WIZNEXT: 0 goes to the neighbouring page, -1 stays,
    // another value names the template id of the page to go to.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // PSN_WIZFINISH: FALSE keeps the wizard open. The default saves the
    // page's data first, so the last page's values are not lost.
    virtual BOOL OnWizardFinish();
    // Called by OnApply and OnReset; a page never ends the sheet itself.
    void OnOK() override;
    void OnCancel() override;

    // Tells the sheet that the page changed (enables Apply).
    void SetModified(BOOL changed = TRUE);
    // Sends PSM_QUERYSIBLINGS through the sheet to the other pages.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    bool m_bFirstSetActive = true;

private:
    std::vector<BYTE> m_templateBytes;
};
