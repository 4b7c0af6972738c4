#include "framework/bcg/CBCGPPropertyPage.h"

#include "framework/bcg/BCGPMessages.h"
#include "framework/user/ScrollBars.h"
#include "framework/win/Messages.h"

IMPLEMENT_DYNAMIC(CBCGPPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CBCGPPropertyPage, CPropertyPage)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
    ON_MESSAGE(WM_CTLCOLORSTATIC, OnControlColor)
    ON_MESSAGE(WM_CTLCOLORBTN, OnControlColor)
    ON_MESSAGE(WM_CTLCOLORDLG, OnControlColor)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

LRESULT CBCGPPropertyPage::OnEraseBackground(WPARAM dc, LPARAM)
{
    return m_background.Erase(this, reinterpret_cast<HDC>(dc)) ? 1 : Default();
}

LRESULT CBCGPPropertyPage::OnControlColor(WPARAM dc, LPARAM)
{
    HBRUSH brush = m_background.ControlColor(reinterpret_cast<HDC>(dc));
    return brush ? reinterpret_cast<LRESULT>(brush) : Default();
}

LRESULT CBCGPPropertyPage::OnChangeVisualManager(WPARAM, LPARAM)
{
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return 0;
}
