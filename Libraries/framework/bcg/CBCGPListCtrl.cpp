#include "framework/bcg/CBCGPListCtrl.h"

#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/Drawing.h"

IMPLEMENT_DYNAMIC(CBCGPListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CBCGPListCtrl, CListCtrl)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

void CBCGPListCtrl::EnableVisualManagerStyle(BOOL enable)
{
    m_bVisualManagerStyle = enable;
    ApplyManagerColors();
}

void CBCGPListCtrl::ApplyManagerColors()
{
    if (!m_bVisualManagerStyle || !m_hWnd)
        return;
    CBCGPVisualManager* manager = CBCGPVisualManager::GetInstance();
    const COLORREF fill = manager->ListControlFillColor(this);
    SetBkColor(fill);
    SetTextBkColor(fill);
    SetTextColor(manager->ListControlTextColor(this));
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CBCGPListCtrl::OnChangeVisualManager(WPARAM, LPARAM)
{
    ApplyManagerColors();
    return 0;
}
