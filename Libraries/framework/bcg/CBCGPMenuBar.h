#pragma once
// The kit's menu bar is a tool bar: one menu button per top-level item of
// the frame's menu, each opening its sub-menu as a kit popup, with update
// handlers asked before it opens. It takes the top row of its frame
// through WM_SIZEPARENT like any tool bar.
#include "framework/bcg/BCGPControlBarStyles.h"
#include "framework/bcg/CBCGPToolBar.h"
#include "framework/user/Menu.h"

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
    HMENU GetMenu() const { return m_hMenu; }

private:
    HMENU m_hMenu = nullptr;
};
