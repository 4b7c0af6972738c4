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

CBCGPDialog::~CBCGPDialog()
{
    if (m_brBackground)
        DeleteObject(m_brBackground);
}

void CBCGPDialog::EnableVisualManagerStyle(BOOL enable, BOOL)
{
    m_bVisualManagerStyle = enable;
    if (m_hWnd)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CBCGPDialog::SetBackgroundColor(COLORREF color, BOOL repaint)
{
    m_clrBackground = color;
    if (m_brBackground)
        DeleteObject(m_brBackground);
    m_brBackground = nullptr;
    if (repaint && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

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

HBRUSH CBCGPDialog::BackgroundBrush()
{
    if (m_clrBackground != static_cast<COLORREF>(-1)) {
        if (!m_brBackground)
            m_brBackground = CreateSolidBrush(m_clrBackground);
        return m_brBackground;
    }
    return GetGlobalData().brBtnFace;
}

LRESULT CBCGPDialog::OnEraseBackground(WPARAM dc, LPARAM)
{
    if (!m_bVisualManagerStyle && m_clrBackground == static_cast<COLORREF>(-1))
        return Default();
    RECT client{};
    GetClientRect(&client);
    CDC target;
    target.Attach(reinterpret_cast<HDC>(dc));
    if (m_clrBackground != static_cast<COLORREF>(-1))
        target.FillSolidRect(&client, m_clrBackground);
    else
        CBCGPVisualManager::GetInstance()->PaintDialogBackground(&target, this, client);
    target.Detach();
    return 1;
}

LRESULT CBCGPDialog::OnControlColor(WPARAM dc, LPARAM)
{
    if (!m_bVisualManagerStyle && m_clrBackground == static_cast<COLORREF>(-1))
        return Default();
    // Statics and buttons show the dialog's background behind their text.
    ::SetBkMode(reinterpret_cast<HDC>(dc), TRANSPARENT);
    ::SetTextColor(reinterpret_cast<HDC>(dc), GetGlobalData().clrBtnText);
    return reinterpret_cast<LRESULT>(BackgroundBrush());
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
