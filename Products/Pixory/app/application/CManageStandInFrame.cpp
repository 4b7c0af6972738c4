#include "app/application/CManageStandInFrame.h"

#include "app/application/ModeWindowGroups.h"

BEGIN_MESSAGE_MAP(CManageStandInFrame, CFrameWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CManageStandInFrame::OnDestroy()
{
    CFrameWnd::OnDestroy();
    m_groups.OnManageWindowGone(this);
}
