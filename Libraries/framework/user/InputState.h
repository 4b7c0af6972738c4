#pragma once
// Keyboard state of the calling thread as the window layer saw it: the text
// that Qt gave for recent key-down messages (TranslateMessage turns it into
// WM_CHAR) and the up/down state of virtual keys.
#include "framework/win/WinDefs.h"

#include <string>

namespace InputState {
void RememberKeyText(const MSG& keyDown, const std::wstring& text);
std::wstring TextOfKeyMessage(const MSG& keyDown);
void SetKeyDown(int virtualKey, bool down);
bool IsKeyDown(int virtualKey);
} // namespace InputState

// High bit set while the key is down, as the key messages saw it.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
