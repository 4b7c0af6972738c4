#include "framework/bcg/CBCGPScrollBar.h"

#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPMemDC.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/user/MouseTracking.h"
#include "framework/win/Messages.h"

IMPLEMENT_DYNCREATE(CBCGPScrollBar, CScrollBar)

BEGIN_MESSAGE_MAP(CBCGPScrollBar, CScrollBar)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

void CBCGPScrollBar::Render(CDC* dc)
{
    RECT client{};
    GetClientRect(&client);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(&info);
    const bool vertical = (GetStyle() & 0x1) != 0; // SBS_VERT
    CBCGPMemDC memory(*dc, client);
    CDC& target = memory.GetDC();
    CBCGPVisualManager* vm = CBCGPVisualManager::GetInstance();
    vm->PaintScrollTrack(&target, client, !vertical, FALSE);
    UINT state = m_bHighlighted ? CBCGPVisualManager::ButtonHighlighted : CBCGPVisualManager::ButtonNormal;
    if (!IsWindowEnabled())
        state = CBCGPVisualManager::ButtonDisabled;
    vm->PaintScrollThumb(&target, ScrollBarThumbRect(client, vertical, info), !vertical, state);
}

void CBCGPScrollBar::OnPaint()
{
    CPaintDC dc(this);
    Render(&dc);
}

void CBCGPScrollBar::OnMouseMove(UINT, POINT)
{
    if (!m_bHighlighted) {
        m_bHighlighted = TRUE;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    Default();
}

LRESULT CBCGPScrollBar::OnMouseLeave(WPARAM, LPARAM)
{
    m_bHighlighted = FALSE;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return 0;
}

LRESULT CBCGPScrollBar::OnPrintClient(WPARAM dc, LPARAM)
{
    CDC target;
    target.Attach(reinterpret_cast<HDC>(dc));
    Render(&target);
    target.Detach();
    return 0;
}

LRESULT CBCGPScrollBar::OnChangeVisualManager(WPARAM, LPARAM)
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}
