#pragma once
// Message boxes whose texts come from the resource module by number, and
// the system's text for the calling thread's last error. The owner may be
// null; a missing string shows as an empty text. Asked for on a worker
// thread, a box is shown on its owner's (or the main window's) thread.
#include "framework/win/WinDefs.h"

int MessageBoxFromResource(HMODULE module, HWND owner, UINT textId, LPCWSTR caption, UINT type);
int MessageBoxWithResourceCaption(HMODULE module, HWND owner, LPCWSTR text, UINT captionId, UINT type);
int MessageBoxFromResources(HMODULE module, HWND owner, UINT textId, UINT captionId, UINT type);
// The last error's system text with an information icon; false (nothing
// shown) when the system has no text for it.
bool MessageBoxSystemError(HWND owner, LPCWSTR caption);
// As above with the caption from the resources; a bad file, folder or
// volume name (error 123) shows string 3002 instead.
bool MessageBoxLastError(HMODULE module, HWND owner, UINT captionId);
// The last error's system text into `buffer`; returns the error code.
DWORD GetLastErrorText(LPWSTR buffer, DWORD bufferChars);

// Lets the common library's string functions read the framework's
// resource modules; start-up calls it once.
void InstallResourceStringLoader();
