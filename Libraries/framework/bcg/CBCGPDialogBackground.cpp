#include "framework/bcg/CBCGPDialogBackground.h"

#include "framework/afx/CDC.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/win/Messages.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/ScrollBars.h"

CBCGPDialogBackground::~CBCGPDialogBackground()
{
    if (m_brBackground)
        DeleteObject(m_brBackground);
}

void CBCGPDialogBackground::EnableVisualManagerStyle(CWnd* window, BOOL enable)
{
    m_bVisualManagerStyle = enable;
    if (window && window->m_hWnd)
        ::RedrawWindow(window->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CBCGPDialogBackground::SetBackgroundColor(CWnd* window, COLORREF color, BOOL repaint)
{
    m_clrBackground = color;
    if (m_brBackground)
        DeleteObject(m_brBackground);
    m_brBackground = nullptr;
    if (repaint && window && window->m_hWnd)
        ::InvalidateRect(window->m_hWnd, nullptr, TRUE);
}

BOOL CBCGPDialogBackground::Erase(CWnd* window, HDC dc)
{
    if (!IsOwn() || !window)
        return FALSE;
    RECT client{};
    window->GetClientRect(&client);
    CDC target;
    target.Attach(dc);
    if (m_clrBackground != static_cast<COLORREF>(-1))
        target.FillSolidRect(&client, m_clrBackground);
    else
        CBCGPVisualManager::GetInstance()->PaintDialogBackground(&target, window, client);
    target.Detach();
    return TRUE;
}

HBRUSH CBCGPDialogBackground::ControlColor(HDC dc)
{
    if (!IsOwn())
        return nullptr;
    // Statics and buttons show the dialog's background behind their text.
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, GetGlobalData().clrBtnText);
    if (m_clrBackground != static_cast<COLORREF>(-1)) {
        if (!m_brBackground)
            m_brBackground = CreateSolidBrush(m_clrBackground);
        return m_brBackground;
    }
    return GetGlobalData().brBtnFace;
}

BOOL CBCGPDialogBackground::HandleMessage(CWnd* window, UINT message, WPARAM wParam, LRESULT* result)
{
    if (message == BCGM_CHANGEVISUALMANAGER) {
        ::RedrawWindow(window->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        *result = 0;
        return TRUE;
    }
    if (message == WM_ERASEBKGND) {
        if (!Erase(window, reinterpret_cast<HDC>(wParam)))
            return FALSE;
        *result = 1;
        return TRUE;
    }
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN || message == WM_CTLCOLORDLG) {
        HBRUSH brush = ControlColor(reinterpret_cast<HDC>(wParam));
        if (!brush)
            return FALSE;
        *result = reinterpret_cast<LRESULT>(brush);
        return TRUE;
    }
    return FALSE;
}
