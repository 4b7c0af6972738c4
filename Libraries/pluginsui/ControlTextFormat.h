#pragma once
// Dialog texts that the templates hold as formats with one "%s" for a name.
#include "framework/win/WinDefs.h"

#include <string>

// Reads control `id`'s text and puts it back with its first "%s" replaced by
// `value` (the text unchanged when it has none).
void FillControlFormat(HWND dialog, int id, const std::wstring& value);
// The host application's name as the modules are told it.
std::wstring HostApplicationName();
