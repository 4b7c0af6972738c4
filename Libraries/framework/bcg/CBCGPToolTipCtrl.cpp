#include "framework/bcg/CBCGPToolTipCtrl.h"

#include "framework/bcg/BCGPControlPaint.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/win/Messages.h"

IMPLEMENT_DYNCREATE(CBCGPToolTipCtrl, CToolTipCtrl)

BEGIN_MESSAGE_MAP(CBCGPToolTipCtrl, CToolTipCtrl)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

void CBCGPToolTipCtrl::Render(CDC* dc)
{
    RECT client{};
    GetClientRect(&client);
    HGDIOBJ old = dc->SelectObject(GetStockObject(DEFAULT_GUI_FONT));
    CBCGPVisualManager::GetInstance()->PaintToolTip(dc, client, GetWindowTextString());
    dc->SelectObject(old);
}

void CBCGPToolTipCtrl::OnPaint()
{
    CPaintDC dc(this);
    Render(&dc);
}

LRESULT CBCGPToolTipCtrl::OnPrintClient(WPARAM dc, LPARAM)
{
    return BCGPRenderPrintClient(dc, [this](CDC* target) { Render(target); });
}
