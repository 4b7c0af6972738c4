#include "framework/bcg/CBCGPContextMenuManager.h"

#include "framework/afx/CFrameWnd.h"
#include "framework/bcg/CBCGPPopupMenu.h"

namespace {

CBCGPContextMenuManager* g_contextMenuManager = nullptr;

} // namespace

CBCGPContextMenuManager::CBCGPContextMenuManager() { g_contextMenuManager = this; }

CBCGPContextMenuManager::~CBCGPContextMenuManager()
{
    for (auto& [name, menu] : m_menus)
        ::DestroyMenu(menu);
    if (g_contextMenuManager == this)
        g_contextMenuManager = nullptr;
}

CBCGPContextMenuManager* GetContextMenuManager() { return g_contextMenuManager; }

BOOL CBCGPContextMenuManager::AddMenu(LPCWSTR name, UINT resourceId)
{
    if (!name)
        return FALSE;
    HMENU menu = ::LoadMenuW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(resourceId)));
    if (!menu)
        return FALSE;
    auto [it, added] = m_menus.try_emplace(name, menu);
    if (!added) {
        ::DestroyMenu(it->second);
        it->second = menu;
    }
    return TRUE;
}

HMENU CBCGPContextMenuManager::GetMenuByName(LPCWSTR name) const
{
    const auto it = name ? m_menus.find(name) : m_menus.end();
    return it == m_menus.end() ? nullptr : ::GetSubMenu(it->second, 0);
}

BOOL CBCGPContextMenuManager::ShowPopupMenu(HMENU menu, int x, int y, CWnd* owner, BOOL ownMessage)
{
    if (!menu)
        return FALSE;
    CWnd* target = owner;
    if (owner && !ownMessage && (owner->GetStyle() & WS_CHILD))
        if (CFrameWnd* frame = owner->GetParentFrame())
            target = frame;
    CBCGPPopupMenu::Track(menu, TPM_LEFTALIGN, x, y, target);
    return TRUE;
}

UINT CBCGPContextMenuManager::TrackPopupMenu(HMENU menu, int x, int y, CWnd* owner)
{
    return menu ? CBCGPPopupMenu::Track(menu, TPM_LEFTALIGN | TPM_RETURNCMD, x, y, owner) : 0;
}
