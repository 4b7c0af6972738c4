#include "framework/bcg/CBCGPEdit.h"

#include "framework/bcg/BCGPControlColors.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/gdi/Drawing.h"
#include "framework/win/Messages.h"

IMPLEMENT_DYNCREATE(CBCGPEdit, CEdit)

BEGIN_MESSAGE_MAP(CBCGPEdit, CEdit)
    ON_MESSAGE(WM_REFLECT_BASE + WM_CTLCOLOREDIT, OnReflectedColor)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

LRESULT CBCGPEdit::OnReflectedColor(WPARAM dc, LPARAM)
{
    return BCGPEditColors(reinterpret_cast<HDC>(dc), this);
}

LRESULT CBCGPEdit::OnChangeVisualManager(WPARAM, LPARAM)
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}
