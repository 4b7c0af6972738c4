#pragma once
// One button of a kit tool bar: a command with an image index and a text.
// Buttons are made from runtime classes (a bar copies a button by creating
// an object of its class and CopyFrom), so a bar's stored layout can
// re-create a program's own button classes.
#include "framework/afx/CObject.h"
#include "framework/afx/CString.h"

class CDC;
class CWnd;
class CBCGPToolBar;

// Button styles.
constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr UINT TBBS_CHECKED = 0x0100;
constexpr UINT TBBS_DISABLED = 0x0400;

class CBCGPToolbarButton : public CObject {
    DECLARE_DYNCREATE(CBCGPToolbarButton)
public:
    CBCGPToolbarButton() = default;
    CBCGPToolbarButton(UINT id, int image, LPCWSTR text = nullptr);

    virtual void CopyFrom(const CBCGPToolbarButton& source);
    // The button's size on a bar with images of `imageSize`.
    virtual SIZE OnCalculateSize(CDC* dc, const SIZE& imageSize, BOOL horizontal);
    // Paints the button (state: the visual manager's button state bits).
    virtual void OnDraw(CDC* dc, const RECT& rect, CBCGPToolBar* bar, UINT state);
    // A click; FALSE lets the bar send the command to its frame.
    virtual BOOL OnClick(CWnd* bar) { (void)bar; return FALSE; }
    // The button joined the bar's window (null: it left it); buttons with
    // windows of their own make or drop them here.
    virtual void OnChangeParentWnd(CWnd* bar) { (void)bar; }
    // The bar placed the button at m_rect.
    virtual void OnMove() {}
    // A notice (WM_COMMAND) from a window of the bar; TRUE when it came
    // from this button's window and makes a choice, so that the bar sends
    // the button's command.
    virtual BOOL NotifyCommand(HWND control, int code) { (void)control; (void)code; return FALSE; }

    BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }

    UINT m_nID = 0;
    int m_iImage = -1;
    UINT m_nStyle = 0;
    CString m_strText;
    // The text is shown beside the image.
    BOOL m_bText = FALSE;
    RECT m_rect{};
};
