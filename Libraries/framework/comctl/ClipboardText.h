#pragma once
// Plain text between the edit controls and the clipboard (CF_UNICODETEXT).
#include "framework/win/WinDefs.h"

#include <string>

// Replaces the clipboard's content with the text; nothing for an empty
// text or a clipboard that cannot be opened.
void CopyTextToClipboard(HWND owner, const std::wstring& text);
// The clipboard's text up to its first zero, or empty.
std::wstring ClipboardText(HWND owner);
