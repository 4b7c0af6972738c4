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
