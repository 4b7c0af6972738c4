#include "framework/bcg/CBCGPDialogBackground.h"

#include "framework/afx/CDC.h"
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
