#pragma once
// The kit's menu bar is a tool bar: one menu button per top-level item of
// the frame's menu, each opening its sub-menu as a kit popup, with update
// handlers asked before it opens. It takes the top row of its frame
// through WM_SIZEPARENT like any tool bar.
//
// Keyboard: Alt pressed and released alone makes the first item current;
// Left and Right then move along the items (round the ends), Down or Enter
// opens the current one and Esc leaves. A mnemonic letter opens its item:
// with Alt at any time, alone while an item is current. The kit's frame
// hands its key messages here after its accelerators.
#include "framework/bcg/BCGPControlBarStyles.h"
#include "framework/bcg/CBCGPToolBar.h"
#include "framework/user/Menu.h"

class CFrameWnd;

class CBCGPMenuBar : public CBCGPToolBar {
    DECLARE_DYNCREATE(CBCGPMenuBar)
public:
    CBCGPMenuBar() = default;
    ~CBCGPMenuBar() override;

    // The menu bar's id is 59398.
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = 0xE806) override;
    // Buttons for the top-level items of `menu`, which the bar takes over
    // (and destroys with itself or the next menu). FALSE for no menu.
    BOOL CreateFromMenu(HMENU menu);
    // Loads menu resource `resourceId` and makes the buttons from it.
    BOOL LoadMenuResource(UINT resourceId);
    // The items of the menu resource the bar was loaded from, again (after
    // customising moved or removed some); FALSE for a bar made otherwise.
    BOOL RestoreOriginalState() override;
    HMENU GetMenu() const { return m_hMenu; }
    // The first menu bar with a window whose parent frame is `frame` (any
    // frame's for null), or null.
    static CBCGPMenuBar* FindFrameMenuBar(const CFrameWnd* frame);

    // TRUE for a key message the bar used.
    BOOL TranslateMenuKey(const MSG* msg);
    // A key pressed with Alt was used elsewhere (an accelerator), so the
    // Alt release that follows does not make an item current.
    void CancelAltPress() { m_bAltPending = false; }
    // The item made current from the keyboard, or -1.
    int GetKeyboardItem() const { return m_iKeyboardItem; }
    // Opens the item's menu (or sends its command).
    void OpenItem(int index);

private:
    int FindMnemonic(wchar_t key) const;
    void SetKeyboardItem(int index);

    HMENU m_hMenu = nullptr;
    UINT m_uiMenuResID = 0;
    bool m_bAltPending = false;
    int m_iKeyboardItem = -1;
};
