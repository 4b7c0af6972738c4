#include "framework/bcg/CBCGPMenuPage.h"

#include "framework/afx/CFrameWnd.h"
#include "framework/bcg/CBCGPCustomizePageTemplate.h"
#include "framework/bcg/CBCGPMenuBar.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBox.h"
#include "framework/user/Messaging.h"

IMPLEMENT_DYNAMIC(CBCGPMenuPage, CBCGPPropertyPage)

BEGIN_MESSAGE_MAP(CBCGPMenuPage, CBCGPPropertyPage)
    ON_BN_CLICKED(IDC_RESET_FRAME_MENU, OnResetFrameMenu)
END_MESSAGE_MAP()

namespace {

std::vector<BYTE> MenuTemplate()
{
    CBCGPCustomizePageTemplate page(L"Menu");
    page.AddLabel(7, 7, 200, L"Application frame menu:");
    page.AddList(CBCGPMenuPage::IDC_FRAME_MENU, 7, 18, 200, 40);
    page.AddButton(CBCGPMenuPage::IDC_RESET_FRAME_MENU, 213, 18, 80, L"Reset");
    return page.Bytes();
}

} // namespace

CBCGPMenuPage::CBCGPMenuPage(CFrameWnd* frame) : CBCGPPropertyPage(MenuTemplate()), m_pFrame(frame) {}

CBCGPMenuBar* CBCGPMenuPage::GetFrameMenuBar() const { return CBCGPMenuBar::FindFrameMenuBar(m_pFrame); }

BOOL CBCGPMenuPage::OnInitDialog()
{
    CBCGPPropertyPage::OnInitDialog();
    CBCGPMenuBar* menuBar = GetFrameMenuBar();
    if (menuBar)
        ::SendDlgItemMessageW(m_hWnd, IDC_FRAME_MENU, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Default"));
    ::SendDlgItemMessageW(m_hWnd, IDC_FRAME_MENU, LB_SETCURSEL, 0, 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_RESET_FRAME_MENU), menuBar != nullptr);
    return TRUE;
}

BOOL CBCGPMenuPage::ResetFrameMenu()
{
    CBCGPMenuBar* menuBar = GetFrameMenuBar();
    if (!menuBar || !menuBar->RestoreOriginalState())
        return FALSE;
    if (CFrameWnd* frame = menuBar->GetParentFrame())
        frame->RecalcLayout();
    return TRUE;
}

void CBCGPMenuPage::OnResetFrameMenu()
{
    if (!GetFrameMenuBar())
        return;
    if (::MessageBoxW(m_hWnd, L"Are you sure you want to reset the changes made to the menu?", L"Customize",
                      MB_YESNO | MB_ICONQUESTION) == IDYES)
        ResetFrameMenu();
}
