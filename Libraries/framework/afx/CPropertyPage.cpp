#include "framework/afx/CPropertyPage.h"

#include "framework/res/Resources.h"
#include "framework/user/Messaging.h"

#include <utility>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() { Construct(0); }

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId, UINT headerTitleId, UINT headerSubTitleId)
{
    Construct(templateId, captionId, headerTitleId, headerSubTitleId);
}

void CPropertyPage::Construct(UINT templateId, UINT captionId, UINT headerTitleId, UINT headerSubTitleId)
{
    m_nIDTemplate = templateId;
    m_nIDHelp = templateId;
    m_psp = PROPSHEETPAGEW{};
    m_psp.dwSize = sizeof m_psp;
    m_psp.dwFlags = PSP_USECALLBACK;
    m_psp.pszTemplate = MAKEINTRESOURCEW(static_cast<WORD>(templateId));
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    if (captionId) {
        m_strCaption = LoadResourceString(captionId).c_str();
        m_psp.dwFlags |= PSP_USETITLE;
    }
    if (headerTitleId) {
        m_strHeaderTitle = LoadResourceString(headerTitleId).c_str();
        m_psp.dwFlags |= PSP_USEHEADERTITLE;
    }
    if (headerSubTitleId) {
        m_strHeaderSubTitle = LoadResourceString(headerSubTitleId).c_str();
        m_psp.dwFlags |= PSP_USEHEADERSUBTITLE;
    }
}

CPropertyPage::CPropertyPage(std::vector<BYTE> templateBytes) { ConstructIndirect(std::move(templateBytes)); }

void CPropertyPage::ConstructIndirect(std::vector<BYTE> templateBytes)
{
    Construct(0);
    m_templateBytes = std::move(templateBytes);
    m_psp.dwFlags |= PSP_DLGINDIRECT;
    m_psp.pResource = m_templateBytes.data();
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = false; // OnInitDialog has just loaded the controls
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return UpdateData(TRUE); }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL changed)
{
    HWND sheet = ::GetParent(m_hWnd);
    if (sheet)
        ::SendMessageW(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    HWND sheet = ::GetParent(m_hWnd);
    return sheet ? ::SendMessageW(sheet, PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The message map may take any notice first.
    if (CDialog::OnNotify(wParam, lParam, result))
        return TRUE;
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || !result || header->hwndFrom != ::GetParent(m_hWnd))
        return FALSE;
    switch (header->code) {
    case PSN_SETACTIVE:
        *result = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_KILLACTIVE:
        *result = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    case PSN_APPLY:
        *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        OnReset();
        *result = 0;
        return TRUE;
    case PSN_QUERYCANCEL:
        *result = OnQueryCancel() ? FALSE : TRUE;
        return TRUE;
    case PSN_WIZBACK:
        *result = OnWizardBack();
        return TRUE;
    case PSN_WIZNEXT:
        *result = OnWizardNext();
        return TRUE;
    case PSN_WIZFINISH:
        *result = OnWizardFinish() ? FALSE : TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}
