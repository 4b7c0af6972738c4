#pragma once
// Pieces that the kit's self-painted controls share: drawing into the DC
// that WM_PRINTCLIENT brings, and the highlight that lasts while the
// pointer is over a control (ended by the leave notice it asks for).
#include "framework/afx/CDC.h"

#include <functional>

// Runs `render` on the DC of a WM_PRINTCLIENT; answers 0.
LRESULT BCGPRenderPrintClient(WPARAM dc, const std::function<void(CDC*)>& render);

class BCGPHoverState {
public:
    // The pointer moved over the window: the first move asks for the leave
    // notice and repaints.
    void OnMove(HWND hwnd);
    // The leave notice arrived: repaints without the highlight.
    void OnLeave(HWND hwnd);
    BOOL IsOn() const { return m_bOn; }

private:
    BOOL m_bOn = FALSE;
};
