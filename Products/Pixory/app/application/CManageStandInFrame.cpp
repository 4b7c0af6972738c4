#include "app/application/CManageStandInFrame.h"

#include "app/application/ModeWindowGroups.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"

BEGIN_MESSAGE_MAP(CManageStandInFrame, CFrameWnd)
    ON_WM_DESTROY()
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CManageStandInFrame::OnDestroy()
{
    CFrameWnd::OnDestroy();
    m_groups.OnManageWindowGone(this);
}

void CManageStandInFrame::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    ::EndPaint(m_hWnd, &paint);
}
