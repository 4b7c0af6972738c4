#pragma once
// Helpers for placing windows.
#include "framework/win/WinDefs.h"

// Moves `window` (not sized, not activated, z-order kept) so that its
// centre is at the centre of `parent` (or of its own parent when null);
// the desktop stands in for a parent that is not a window or is
// minimised. The result is kept inside the virtual screen, at least at 0.
void CenterWindowOnParent(HWND window, HWND parent);

// The virtual screen (all monitors) in screen coordinates.
RECT VirtualScreenRect();

// style = (style without the mask bits) | (bits within the mask).
bool SetWindowStyleBits(HWND window, DWORD mask, DWORD bits);

// Scrolls a list view so that its focused item sits about mid-page: in
// report, small-icon and list views the item half a page below it (never
// past the last item) is scrolled into view, in icon view the focused item
// itself. Nothing happens when no item has the focus.
void CenterFocusedListItem(HWND listView);

// What the enumeration callbacks below receive.
struct BroadcastRecord {
    HWND owner;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Callbacks for EnumChildWindows/EnumThreadWindows; lParam is a
// BroadcastRecord*. Each returns TRUE so that the enumeration goes on.
BOOL SendToEachWindowProc(HWND window, LPARAM record);
BOOL SendToOwnedWindowProc(HWND window, LPARAM record);
BOOL InvalidateEachWindowProc(HWND window, LPARAM record);

// Passes WM_SYSCOLORCHANGE on to every child of `window` and to the
// calling thread's other top-level windows.
void BroadcastSysColorChange(HWND window);
