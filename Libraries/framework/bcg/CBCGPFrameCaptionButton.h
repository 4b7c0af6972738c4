#pragma once
// A button of a kit frame's own caption: its hit code (HTCLOSE,
// HTMAXBUTTON, HTMINBUTTON or a program's own), its place in the frame's
// window coordinates and its pressed, highlighted, hidden and enabled
// states.
#include "framework/win/WinDefs.h"

class CBCGPFrameCaptionButton {
public:
    explicit CBCGPFrameCaptionButton(UINT hit = 0) : m_nHit(hit) {}
    virtual ~CBCGPFrameCaptionButton() = default;

    UINT GetHit() const { return m_nHit; }
    // The system command of a standard button (SC_RESTORE for the
    // maximise button of a zoomed frame); 0 for others.
    UINT GetSysCommand(BOOL zoomed) const;

    UINT m_nHit;
    RECT m_rect{};
    BOOL m_bPushed = FALSE;
    BOOL m_bFocused = FALSE;
    BOOL m_bHidden = FALSE;
    BOOL m_bEnabled = TRUE;
};
