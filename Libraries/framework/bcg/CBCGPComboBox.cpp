#include "framework/bcg/CBCGPComboBox.h"

#include "framework/bcg/BCGPControlColors.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/gdi/Drawing.h"
#include "framework/win/Messages.h"

IMPLEMENT_DYNCREATE(CBCGPComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CBCGPComboBox, CComboBox)
    ON_MESSAGE(WM_REFLECT_BASE + WM_CTLCOLOREDIT, OnReflectedColor)
    ON_MESSAGE(WM_REFLECT_BASE + WM_CTLCOLORLISTBOX, OnReflectedColor)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

LRESULT CBCGPComboBox::OnReflectedColor(WPARAM dc, LPARAM)
{
    return BCGPEditColors(reinterpret_cast<HDC>(dc), this);
}

LRESULT CBCGPComboBox::OnChangeVisualManager(WPARAM, LPARAM)
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}
