#include "framework/bcg/CBCGPPopupMenu.h"

#include "framework/afx/CDC.h"
#include "framework/afx/CWnd.h"
#include "framework/bcg/CBCGPVisualManager.h"

CBCGPPopupMenuLook::CBCGPPopupMenuLook() : m_previous(SetPopupMenuPainter(this)) {}

CBCGPPopupMenuLook::~CBCGPPopupMenuLook() { SetPopupMenuPainter(m_previous); }

void CBCGPPopupMenuLook::PaintBackground(HDC dc, const RECT& client)
{
    CDC target;
    target.Attach(dc);
    CBCGPVisualManager::GetInstance()->PaintMenuBackground(&target, client);
    target.Detach();
}

void CBCGPPopupMenuLook::PaintSeparator(HDC dc, const RECT& rect)
{
    CDC target;
    target.Attach(dc);
    CBCGPVisualManager::GetInstance()->PaintSeparator(&target, nullptr, rect, TRUE);
    target.Detach();
}

void CBCGPPopupMenuLook::PaintItem(HDC dc, const RECT& rect, const std::wstring& label, const std::wstring& shortcut,
                                   UINT state, bool hasSubmenu)
{
    UINT look = CBCGPVisualManager::ButtonNormal;
    if (state & MF_HILITE)
        look |= CBCGPVisualManager::ButtonHighlighted;
    if (state & (MF_GRAYED | MF_DISABLED))
        look |= CBCGPVisualManager::ButtonDisabled;
    if (state & MF_CHECKED)
        look |= CBCGPVisualManager::ButtonChecked;
    std::wstring text = label;
    if (!shortcut.empty())
        text += L'\t' + shortcut;
    CDC target;
    target.Attach(dc);
    CBCGPVisualManager* manager = CBCGPVisualManager::GetInstance();
    manager->PaintMenuItem(&target, rect, text.c_str(), look);
    if (hasSubmenu) {
        const RECT arrow{rect.right - 14, rect.top, rect.right - 4, rect.bottom};
        manager->PaintMenuArrow(&target, 3, arrow, 8, 8);
    }
    target.Detach();
}

UINT CBCGPPopupMenu::Track(HMENU menu, UINT flags, int x, int y, CWnd* owner)
{
    CBCGPPopupMenuLook look;
    return static_cast<UINT>(::TrackPopupMenu(menu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, nullptr));
}
