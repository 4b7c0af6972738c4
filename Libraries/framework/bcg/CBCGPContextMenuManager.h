#pragma once
// The kit's context-menu manager: menus registered by name, shown as the
// kit's popup menus (visual-manager look, update handlers of the owner
// asked before they open). One manager exists at a time.
#include "framework/afx/CString.h"
#include "framework/user/Menu.h"

#include <map>
#include <string>

class CWnd;

class CBCGPContextMenuManager {
public:
    CBCGPContextMenuManager();
    virtual ~CBCGPContextMenuManager();
    CBCGPContextMenuManager(const CBCGPContextMenuManager&) = delete;
    CBCGPContextMenuManager& operator=(const CBCGPContextMenuManager&) = delete;

    // Loads menu resource `resourceId` under `name`; FALSE when missing.
    BOOL AddMenu(LPCWSTR name, UINT resourceId);
    // The first sub-menu of the menu registered under the name, or null.
    HMENU GetMenuByName(LPCWSTR name) const;
    // Shows the menu; the chosen command goes to the owner as WM_COMMAND.
    // `ownMessage`: the owner gets the command even when it is a control
    // (otherwise the owner's frame gets it).
    virtual BOOL ShowPopupMenu(HMENU menu, int x, int y, CWnd* owner, BOOL ownMessage = FALSE);
    // Shows the menu and answers the chosen command (0 when none).
    virtual UINT TrackPopupMenu(HMENU menu, int x, int y, CWnd* owner);

private:
    std::map<std::wstring, HMENU> m_menus;
};

CBCGPContextMenuManager* GetContextMenuManager();
