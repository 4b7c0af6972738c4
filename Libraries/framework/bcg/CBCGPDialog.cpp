#include "framework/bcg/CBCGPDialog.h"

#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/ScrollBars.h"
#include "framework/user/Window.h"
#include "framework/win/Messages.h"

IMPLEMENT_DYNAMIC(CBCGPDialog, CDialog)

BEGIN_MESSAGE_MAP(CBCGPDialog, CDialog)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
    ON_MESSAGE(WM_CTLCOLORSTATIC, OnControlColor)
    ON_MESSAGE(WM_CTLCOLORBTN, OnControlColor)
    ON_MESSAGE(WM_CTLCOLORDLG, OnControlColor)
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

CBCGPDialog::~CBCGPDialog() = default;

void CBCGPDialog::EnableVisualManagerStyle(BOOL enable, BOOL) { m_background.EnableVisualManagerStyle(this, enable); }

BOOL CBCGPDialog::EnableLayout(BOOL enable, const CRuntimeClass* layoutClass)
{
    if (!enable) {
        m_pLayout.reset();
        return TRUE;
    }
    CObject* made = (layoutClass ? layoutClass : RUNTIME_CLASS(CBCGPStaticLayout))->CreateObject();
    if (!made || !made->IsKindOf(RUNTIME_CLASS(CBCGPControlsLayout))) {
        delete made;
        return FALSE;
    }
    m_pLayout.reset(static_cast<CBCGPControlsLayout*>(made));
    m_pLayout->Attach(this);
    return TRUE;
}

LRESULT CBCGPDialog::OnEraseBackground(WPARAM dc, LPARAM)
{
    return m_background.Erase(this, reinterpret_cast<HDC>(dc)) ? 1 : Default();
}

LRESULT CBCGPDialog::OnControlColor(WPARAM dc, LPARAM)
{
    HBRUSH brush = m_background.ControlColor(reinterpret_cast<HDC>(dc));
    return brush ? reinterpret_cast<LRESULT>(brush) : Default();
}

LRESULT CBCGPDialog::OnChangeVisualManager(WPARAM, LPARAM)
{
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return 0;
}

void CBCGPDialog::OnSize(UINT type, int, int)
{
    Default();
    if (m_pLayout && type != SIZE_MINIMIZED)
        m_pLayout->AdjustLayout();
}
