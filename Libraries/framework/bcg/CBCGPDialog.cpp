#include "framework/bcg/CBCGPDialog.h"

#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/ScrollBars.h"
#include "framework/user/Window.h"
#include "framework/win/Messages.h"

IMPLEMENT_DYNAMIC(CBCGPDialog, CDialog)

BEGIN_MESSAGE_MAP(CBCGPDialog, CDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CBCGPDialog::~CBCGPDialog() = default;

void CBCGPDialog::EnableVisualManagerStyle(BOOL enable, BOOL) { m_background.EnableVisualManagerStyle(this, enable); }

BOOL CBCGPDialog::EnableLayout(BOOL enable, const CRuntimeClass* layoutClass)
{
    if (!enable) {
        m_pLayout.reset();
        return TRUE;
    }
    CObject* made = (layoutClass ? layoutClass : RUNTIME_CLASS(CBCGPStaticLayout))->CreateObject();
    if (!made || !made->IsKindOf(RUNTIME_CLASS(CBCGPControlsLayout))) {
        delete made;
        return FALSE;
    }
    m_pLayout.reset(static_cast<CBCGPControlsLayout*>(made));
    m_pLayout->Attach(this);
    return TRUE;
}

void CBCGPDialog::OnSize(UINT type, int, int)
{
    Default();
    if (m_pLayout && type != SIZE_MINIMIZED)
        m_pLayout->AdjustLayout();
}

BOOL CBCGPDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT local = 0;
    if (!result)
        result = &local;
    return CDialog::OnWndMsg(message, wParam, lParam, result) ||
           m_background.HandleMessage(this, message, wParam, result);
}
