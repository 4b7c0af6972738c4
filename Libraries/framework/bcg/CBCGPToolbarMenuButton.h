#pragma once
// A tool-bar button that opens a popup menu (the kit's popup, painted by
// the visual manager) below itself; the chosen command goes to the bar's
// frame. The menu stays its owner's (a menu bar keeps the menu its buttons
// were made from), and must outlive the button.
#include "framework/bcg/CBCGPToolbarButton.h"
#include "framework/user/Menu.h"

class CBCGPToolbarMenuButton : public CBCGPToolbarButton {
    DECLARE_DYNCREATE(CBCGPToolbarMenuButton)
public:
    CBCGPToolbarMenuButton() = default;
    CBCGPToolbarMenuButton(UINT id, HMENU menu, int image, LPCWSTR text);

    void CopyFrom(const CBCGPToolbarButton& source) override;
    BOOL OnClick(CWnd* bar) override;
    HMENU GetMenu() const { return m_hMenu; }

private:
    HMENU m_hMenu = nullptr;
};
