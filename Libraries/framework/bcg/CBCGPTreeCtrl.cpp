#include "framework/bcg/CBCGPTreeCtrl.h"

#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/Drawing.h"

IMPLEMENT_DYNAMIC(CBCGPTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CBCGPTreeCtrl, CTreeCtrl)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

void CBCGPTreeCtrl::EnableVisualManagerStyle(BOOL enable)
{
    m_bVisualManagerStyle = enable;
    ApplyManagerColors();
}

void CBCGPTreeCtrl::ApplyManagerColors()
{
    if (!m_bVisualManagerStyle || !m_hWnd)
        return;
    CBCGPVisualManager* manager = CBCGPVisualManager::GetInstance();
    const COLORREF fill = manager->ListControlFillColor(this);
    SetBkColor(fill);
    SetTextColor(manager->ListControlTextColor(this));
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CBCGPTreeCtrl::OnChangeVisualManager(WPARAM, LPARAM)
{
    ApplyManagerColors();
    return 0;
}
