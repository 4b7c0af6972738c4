#pragma once
// The kit's popup menus: the framework's popup menu loop (update handlers
// asked through WM_INITMENUPOPUP, keyboard and mouse) with every item
// painted by the visual manager while the kit shows it.
#include "framework/user/Menu.h"

class CWnd;

class CBCGPPopupMenu {
public:
    // Shows `menu` at (x, y) in screen coordinates for `owner`; with
    // TPM_RETURNCMD answers the chosen command instead of sending it.
    static UINT Track(HMENU menu, UINT flags, int x, int y, CWnd* owner);
};

// While alive, the thread's popups are painted by the visual manager.
class CBCGPPopupMenuLook : public PopupMenuPainter {
public:
    CBCGPPopupMenuLook();
    ~CBCGPPopupMenuLook() override;
    CBCGPPopupMenuLook(const CBCGPPopupMenuLook&) = delete;
    CBCGPPopupMenuLook& operator=(const CBCGPPopupMenuLook&) = delete;

    void PaintBackground(HDC dc, const RECT& client) override;
    void PaintSeparator(HDC dc, const RECT& rect) override;
    void PaintItem(HDC dc, const RECT& rect, const std::wstring& label, const std::wstring& shortcut, UINT state,
                   bool hasSubmenu) override;

private:
    PopupMenuPainter* m_previous;
};
