#pragma once
// The background of the kit's dialogs, property sheets and pages: with the
// visual-manager style it is the visual manager's, a colour of its own may
// stand in, and the static controls and buttons show it behind their text.
// Without either, the window's default handling stays.
#include "framework/afx/CWnd.h"

class CBCGPDialogBackground {
public:
    CBCGPDialogBackground() = default;
    ~CBCGPDialogBackground();
    CBCGPDialogBackground(const CBCGPDialogBackground&) = delete;
    CBCGPDialogBackground& operator=(const CBCGPDialogBackground&) = delete;

    void EnableVisualManagerStyle(CWnd* window, BOOL enable);
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    // (COLORREF)-1 returns to the visual manager's or the default background.
    void SetBackgroundColor(CWnd* window, COLORREF color, BOOL repaint);
    // FALSE when the window's default handling should erase.
    BOOL Erase(CWnd* window, HDC dc);
    // The brush for a WM_CTLCOLOR* answer, or null for the default handling.
    HBRUSH ControlColor(HDC dc);
    // WM_ERASEBKGND, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN, WM_CTLCOLORDLG and
    // BCGM_CHANGEVISUALMANAGER of the window; TRUE when answered. The
    // window offers them after its message map, so a subclass's own
    // handlers come first.
    BOOL HandleMessage(CWnd* window, UINT message, WPARAM wParam, LRESULT* result);

private:
    BOOL IsOwn() const { return m_bVisualManagerStyle || m_clrBackground != static_cast<COLORREF>(-1); }

    BOOL m_bVisualManagerStyle = FALSE;
    COLORREF m_clrBackground = static_cast<COLORREF>(-1);
    HBRUSH m_brBackground = nullptr;
};
