#include "framework/bcg/BCGPControlPaint.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/MouseTracking.h"

LRESULT BCGPRenderPrintClient(WPARAM dc, const std::function<void(CDC*)>& render)
{
    CDC target;
    target.Attach(reinterpret_cast<HDC>(dc));
    render(&target);
    target.Detach();
    return 0;
}

void BCGPHoverState::OnMove(HWND hwnd)
{
    if (m_bOn)
        return;
    m_bOn = TRUE;
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
    ::TrackMouseEvent(&track);
    ::InvalidateRect(hwnd, nullptr, FALSE);
}

void BCGPHoverState::OnLeave(HWND hwnd)
{
    m_bOn = FALSE;
    ::InvalidateRect(hwnd, nullptr, FALSE);
}
