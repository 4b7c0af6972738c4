#pragma once
// Leave notices for the window under the pointer: after TrackMouseEvent
// with TME_LEAVE, the window gets one posted WM_MOUSELEAVE when the pointer
// moves onto another window (a child included) or out of the program's
// windows; tracking then ends and must be asked for again. One window per
// thread is tracked at a time.
#include "framework/win/WinDefs.h"

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;

// FALSE for a missing record, a wrong size or a window that is not there.
// Hover notices are not produced.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);

// The input router's part: the pointer is now over `hwnd` (null: over none
// of the program's windows).
void NoteMouseOver(HWND hwnd);
