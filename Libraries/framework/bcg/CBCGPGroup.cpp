#include "framework/bcg/CBCGPGroup.h"

#include "framework/bcg/BCGPControlPaint.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/win/Messages.h"

IMPLEMENT_DYNCREATE(CBCGPGroup, CButton)

BEGIN_MESSAGE_MAP(CBCGPGroup, CButton)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

void CBCGPGroup::Render(CDC* dc)
{
    RECT client{};
    GetClientRect(&client);
    HGDIOBJ old = dc->SelectObject(reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    const CString caption = GetWindowTextString();
    CBCGPVisualManager::GetInstance()->PaintGroupBox(dc, this, client, caption);
    if (old)
        dc->SelectObject(old);
}

void CBCGPGroup::OnPaint()
{
    CPaintDC dc(this);
    Render(&dc);
}

LRESULT CBCGPGroup::OnPrintClient(WPARAM dc, LPARAM)
{
    return BCGPRenderPrintClient(dc, [this](CDC* target) { Render(target); });
}

LRESULT CBCGPGroup::OnChangeVisualManager(WPARAM, LPARAM)
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}
