#include "framework/bcg/CBCGPMenuBar.h"

#include "framework/bcg/CBCGPToolbarMenuButton.h"

#include <vector>

IMPLEMENT_DYNCREATE(CBCGPMenuBar, CBCGPToolBar)

CBCGPMenuBar::~CBCGPMenuBar()
{
    RemoveAllButtons();
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
}

BOOL CBCGPMenuBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // Text only: no image column.
    m_sizeImage = SIZE{0, 15};
    return CBCGPToolBar::Create(parent, style, id);
}

BOOL CBCGPMenuBar::CreateFromMenu(HMENU menu)
{
    if (!menu || !::IsMenu(menu))
        return FALSE;
    RemoveAllButtons();
    if (m_hMenu && m_hMenu != menu)
        ::DestroyMenu(m_hMenu);
    m_hMenu = menu;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        HMENU sub = ::GetSubMenu(menu, i);
        const UINT id = sub ? 0 : ::GetMenuItemID(menu, i);
        CBCGPToolbarMenuButton button(id, sub, -1, text);
        InsertButton(button);
    }
    AdjustLayout();
    return TRUE;
}

BOOL CBCGPMenuBar::LoadMenuResource(UINT resourceId)
{
    HMENU menu = ::LoadMenuW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(resourceId)));
    if (!menu)
        return FALSE;
    if (!CreateFromMenu(menu)) {
        ::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}
