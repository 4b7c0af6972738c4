#pragma once
// Window positions remembered in the per-user registry as the 44-byte
// WINDOWPLACEMENT record (a binary value), with the normal rectangle in
// work-area coordinates of the window's monitor.
#include "framework/win/WinDefs.h"

// Writes the window's placement; the current rectangle of a window in its
// normal state replaces the stored normal rectangle. Nothing happens when
// the key cannot be created.
void SaveWindowPlacement(LPCWSTR subKey, LPCWSTR valueName, HWND window);
// Applies the stored placement (with `showCommand`, or the stored command
// when it is SW_SHOWDEFAULT); a stored minimised state comes back
// maximised when the window was maximised before, else normal. Without a
// stored value the window is shown with `showCommand`. Returns the show
// command used.
int RestoreWindowPlacement(LPCWSTR subKey, LPCWSTR valueName, HWND window, int showCommand);
// The placement under "ModeWndPos": minimised comes back normal, a hide
// command hides; returns the stored command (or `showCommand` when none).
int RestoreModeWindowPlacement(LPCWSTR subKey, HWND window, int showCommand);

// The work area of the monitor nearest to the window, in screen
// coordinates.
RECT WorkAreaOf(HWND window);
