#pragma once
// Bringing a top-level window to the front. The desktop decides whether a
// window may take the focus from another program; here a window of this
// program is raised and activated, and the window layer's active window
// follows, so the window gets WM_ACTIVATE as it would on Windows.
#include "framework/win/WinDefs.h"

// FALSE for a handle that is not a window.
BOOL SetForegroundWindow(HWND hwnd);
// The active top-level window of this program, or null.
HWND GetForegroundWindow();
// Every process may take the foreground here; kept so that callers read as
// written. ASFW_ANY lets any process take it.
constexpr DWORD ASFW_ANY = static_cast<DWORD>(-1);
BOOL AllowSetForegroundWindow(DWORD processId);
