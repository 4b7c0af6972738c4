#include "framework/bcg/CBCGPSpinButtonCtrl.h"

#include "framework/bcg/BCGPControlPaint.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/comctl/Controls.h"
#include "framework/win/Messages.h"

IMPLEMENT_DYNCREATE(CBCGPSpinButtonCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CBCGPSpinButtonCtrl, CSpinButtonCtrl)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

void CBCGPSpinButtonCtrl::Render(CDC* dc)
{
    RECT client{};
    GetClientRect(&client);
    const UINT state = IsWindowEnabled() ? CBCGPVisualManager::ButtonNormal : CBCGPVisualManager::ButtonDisabled;
    CBCGPVisualManager::GetInstance()->PaintSpinButtons(dc, client, state, (GetStyle() & UDS_HORZ) != 0, this);
}

void CBCGPSpinButtonCtrl::OnPaint()
{
    CPaintDC dc(this);
    Render(&dc);
}

LRESULT CBCGPSpinButtonCtrl::OnPrintClient(WPARAM dc, LPARAM)
{
    return BCGPRenderPrintClient(dc, [this](CDC* target) { Render(target); });
}

LRESULT CBCGPSpinButtonCtrl::OnChangeVisualManager(WPARAM, LPARAM)
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}
