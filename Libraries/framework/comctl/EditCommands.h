#pragma once
// The keys that the edit control and the rich edit control turn into their
// own messages, so that a subclass sees WM_COPY, WM_CUT, WM_PASTE,
// EM_SETSEL and EM_UNDO whichever way the user asked.
#include "framework/win/WinDefs.h"

// Ctrl+A, C, V, X and Z arrive as the characters 1, 3, 22, 24 and 26:
// sends the message each stands for. False for any other character.
bool SendEditCommandForCharacter(HWND hwnd, wchar_t ch);
// Shift+Delete cuts, Ctrl+Insert copies, Shift+Insert pastes. False for any
// other key (a plain Delete is the control's own).
bool SendEditCommandForKey(HWND hwnd, WPARAM vk);
