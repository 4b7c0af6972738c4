#include "framework/bcg/CBCGPScrollBar.h"

#include "framework/bcg/BCGPControlPaint.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPMemDC.h"
#include "framework/bcg/CBCGPVisualManager.h"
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
    UINT state = m_hover.IsOn() ? CBCGPVisualManager::ButtonHighlighted : CBCGPVisualManager::ButtonNormal;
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
    m_hover.OnMove(m_hWnd);
    Default();
}

LRESULT CBCGPScrollBar::OnMouseLeave(WPARAM, LPARAM)
{
    m_hover.OnLeave(m_hWnd);
    return 0;
}

LRESULT CBCGPScrollBar::OnPrintClient(WPARAM dc, LPARAM)
{
    return BCGPRenderPrintClient(dc, [this](CDC* target) { Render(target); });
}

LRESULT CBCGPScrollBar::OnChangeVisualManager(WPARAM, LPARAM)
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}
