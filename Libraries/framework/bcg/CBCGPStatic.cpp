#include "framework/bcg/CBCGPStatic.h"

#include "framework/bcg/BCGPGlobalData.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/win/Messages.h"

IMPLEMENT_DYNCREATE(CBCGPStatic, CStatic)

BEGIN_MESSAGE_MAP(CBCGPStatic, CStatic)
    ON_MESSAGE(WM_REFLECT_BASE + WM_CTLCOLORSTATIC, OnReflectedColor)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

LRESULT CBCGPStatic::OnReflectedColor(WPARAM dc, LPARAM)
{
    HDC target = reinterpret_cast<HDC>(dc);
    // The parent's own background brush, so that the text sits on whatever
    // the parent paints (a kit dialog answers with its background).
    HWND parent = ::GetParent(m_hWnd);
    LRESULT brush = parent ? ::SendMessageW(parent, WM_CTLCOLORDLG, dc, reinterpret_cast<LPARAM>(parent)) : 0;
    if (!brush)
        brush = reinterpret_cast<LRESULT>(GetGlobalData().brBtnFace);
    ::SetBkMode(target, TRANSPARENT);
    ::SetTextColor(target, m_clrText != static_cast<COLORREF>(-1) ? m_clrText : GetGlobalData().clrBtnText);
    return brush;
}

LRESULT CBCGPStatic::OnChangeVisualManager(WPARAM, LPARAM)
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}
