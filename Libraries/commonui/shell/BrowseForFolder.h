#pragma once
// The folder picker.
#include "framework/win/WinDefs.h"

#include <string>

// Shows the desktop's folder picker at the deepest existing folder of the
// path in `path` (a buffer of at least 260 characters); on OK writes the
// chosen folder there and returns true. `allowNewFolder` offers the
// picker's new-folder button.
bool BrowseForFolder(HWND owner, wchar_t* path, LPCWSTR title, bool allowNewFolder);

namespace zvk {
// The folder the picker starts in: `path` made absolute, without a
// trailing "/" (except the root), cut back component by component until it
// exists; empty when nothing of it exists.
std::wstring PickerStartFolder(const std::wstring& path);
} // namespace zvk
