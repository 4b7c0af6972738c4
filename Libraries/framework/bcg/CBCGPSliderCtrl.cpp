#include "framework/bcg/CBCGPSliderCtrl.h"

#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/comctl/Controls.h"
#include "framework/gdi/Drawing.h"
#include "framework/win/ListTreeRecords.h"
#include "framework/win/NotifyRecords.h"

IMPLEMENT_DYNAMIC(CBCGPSliderCtrl, CSliderCtrl)

BEGIN_MESSAGE_MAP(CBCGPSliderCtrl, CSliderCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

void CBCGPSliderCtrl::Render(CDC* dc, const RECT& client, UINT itemState)
{
    CBCGPVisualManager* manager = CBCGPVisualManager::GetInstance();
    if (!manager->PaintDialogBackground(dc, this, client))
        dc->FillSolidRect(&client, GetGlobalData().clrBtnFace);
    const BOOL vertical = (GetStyle() & TBS_VERT) != 0;
    RECT channel{}, thumb{};
    GetChannelRect(&channel);
    GetThumbRect(&thumb);
    manager->PaintSliderChannel(dc, this, channel, vertical);
    UINT state = CBCGPVisualManager::ButtonNormal;
    if (itemState & CDIS_DISABLED)
        state = CBCGPVisualManager::ButtonDisabled;
    else if (itemState & CDIS_SELECTED)
        state = CBCGPVisualManager::ButtonPressed | CBCGPVisualManager::ButtonHighlighted;
    else if (itemState & CDIS_HOT)
        state = CBCGPVisualManager::ButtonHighlighted;
    manager->PaintSliderThumb(dc, this, thumb, state);
}

void CBCGPSliderCtrl::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    if (draw->dwDrawStage != CDDS_PREPAINT || !draw->hdc)
        return;
    CDC dc;
    dc.Attach(draw->hdc);
    Render(&dc, draw->rc, draw->uItemState);
    dc.Detach();
    *result = CDRF_SKIPDEFAULT;
}

LRESULT CBCGPSliderCtrl::OnChangeVisualManager(WPARAM, LPARAM)
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}
