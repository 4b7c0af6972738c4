#pragma once
// The private clipboard format of develop settings: "Pixory Develop
// Settings", one fixed global block holding the settings document as
// UTF-16 text with one terminating NUL ((characters + 1) × 2 bytes), and no
// other format beside it.
#include "framework/win/WinDefs.h"

#include <string>

// The format's number, registered once per process.
UINT DevelopSettingsClipboardFormat();
// Replaces the clipboard's contents with the document; false (clipboard
// untouched) when the block cannot be made or the clipboard opened.
bool CopyDevelopSettingsText(HWND owner, const std::wstring& document);
// The document on the clipboard; false when there is none, its block is
// too short to hold a character or its text is empty. A text without its terminator
// loses its last character to the terminator forced in its place.
bool GetDevelopSettingsText(HWND owner, std::wstring& document);
bool IsDevelopSettingsOnClipboard();
