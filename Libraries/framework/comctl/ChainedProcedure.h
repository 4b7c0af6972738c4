#pragma once
// A control's procedure put in front of another window's own: a tool tip
// watching its tool window, an up-down taking arrow keys in its buddy. The
// window's former procedure and the control that chained in are kept in two
// window properties. A chained procedure that another subclass has since come
// in front of stays in the chain and passes on through the kept procedure.
#include "framework/win/WinDefs.h"

struct ChainedProcedure {
    LPCWSTR ownerProp;       // the control that chained in
    LPCWSTR formerProcProp;  // the window's procedure before ours
    WNDPROC procedure;
};

// Chains `owner`'s procedure in front of the window's; false (nothing done)
// when the window is gone or another control already watches it.
bool ChainProcedure(HWND window, HWND owner, const ChainedProcedure& chain);
// Takes the procedure out again when `owner` put it there.
void UnchainProcedure(HWND window, HWND owner, const ChainedProcedure& chain);
// The control that chained in, or null.
HWND ChainOwner(HWND window, const ChainedProcedure& chain);
// For the chained procedure itself: passes the message on to the window's
// former procedure, restoring it when the window ends.
LRESULT PassOnToFormerProcedure(HWND window, const ChainedProcedure& chain, UINT message, WPARAM wParam,
                                LPARAM lParam);
