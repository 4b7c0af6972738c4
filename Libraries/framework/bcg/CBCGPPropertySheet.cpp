#include "framework/bcg/CBCGPPropertySheet.h"

#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPPropertyPage.h"
#include "framework/user/ScrollBars.h"
#include "framework/win/Messages.h"

IMPLEMENT_DYNAMIC(CBCGPPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CBCGPPropertySheet, CPropertySheet)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
    ON_MESSAGE(WM_CTLCOLORSTATIC, OnControlColor)
    ON_MESSAGE(WM_CTLCOLORBTN, OnControlColor)
    ON_MESSAGE(WM_CTLCOLORDLG, OnControlColor)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

void CBCGPPropertySheet::EnableVisualManagerStyle(BOOL enable)
{
    m_background.EnableVisualManagerStyle(this, enable);
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CBCGPPropertyPage*>(GetPage(i)))
            page->EnableVisualManagerStyle(enable);
}

LRESULT CBCGPPropertySheet::OnEraseBackground(WPARAM dc, LPARAM)
{
    return m_background.Erase(this, reinterpret_cast<HDC>(dc)) ? 1 : Default();
}

LRESULT CBCGPPropertySheet::OnControlColor(WPARAM dc, LPARAM)
{
    HBRUSH brush = m_background.ControlColor(reinterpret_cast<HDC>(dc));
    return brush ? reinterpret_cast<LRESULT>(brush) : Default();
}

LRESULT CBCGPPropertySheet::OnChangeVisualManager(WPARAM, LPARAM)
{
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return 0;
}
