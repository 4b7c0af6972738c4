#include "framework/bcg/CBCGPWnd.h"

#include "framework/bcg/BCGPMessages.h"
#include "framework/gdi/Drawing.h"

IMPLEMENT_DYNCREATE(CBCGPWnd, CWnd)

BEGIN_MESSAGE_MAP(CBCGPWnd, CWnd)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

LRESULT CBCGPWnd::OnChangeVisualManager(WPARAM, LPARAM)
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}
