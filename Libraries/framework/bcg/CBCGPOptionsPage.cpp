#include "framework/bcg/CBCGPOptionsPage.h"

#include "framework/bcg/CBCGPCustomizePageTemplate.h"
#include "framework/bcg/CBCGPToolBar.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"

IMPLEMENT_DYNAMIC(CBCGPOptionsPage, CBCGPPropertyPage)

BEGIN_MESSAGE_MAP(CBCGPOptionsPage, CBCGPPropertyPage)
    ON_BN_CLICKED(IDC_SHOW_TOOLTIPS, OnOptionChanged)
    ON_BN_CLICKED(IDC_SHOW_SHORTCUTS, OnOptionChanged)
END_MESSAGE_MAP()

namespace {

std::vector<BYTE> OptionsTemplate()
{
    CBCGPCustomizePageTemplate page(L"Options");
    page.AddCheckBox(CBCGPOptionsPage::IDC_SHOW_TOOLTIPS, 7, 7, 200, L"Show ScreenTips on toolbars");
    page.AddCheckBox(CBCGPOptionsPage::IDC_SHOW_SHORTCUTS, 19, 23, 188, L"Show shortcut keys in ScreenTips");
    return page.Bytes();
}

bool Checked(HWND box) { return ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Check(HWND box, BOOL on) { ::SendMessageW(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

} // namespace

CBCGPOptionsPage::CBCGPOptionsPage(BOOL frameHasMenuBar)
    : CBCGPPropertyPage(OptionsTemplate()), m_bFrameHasMenuBar(frameHasMenuBar)
{
}

BOOL CBCGPOptionsPage::OnInitDialog()
{
    CBCGPPropertyPage::OnInitDialog();
    Check(::GetDlgItem(m_hWnd, IDC_SHOW_TOOLTIPS), CBCGPToolBar::m_bShowTooltips);
    Check(::GetDlgItem(m_hWnd, IDC_SHOW_SHORTCUTS), CBCGPToolBar::m_bShowShortcutKeys);
    OnOptionChanged();
    return TRUE;
}

void CBCGPOptionsPage::OnOptionChanged()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SHOW_SHORTCUTS), Checked(::GetDlgItem(m_hWnd, IDC_SHOW_TOOLTIPS)));
    CBCGPToolBar::SetShowTooltips(Checked(::GetDlgItem(m_hWnd, IDC_SHOW_TOOLTIPS)),
                                  Checked(::GetDlgItem(m_hWnd, IDC_SHOW_SHORTCUTS)));
}
