#pragma once
// Shortcuts as this platform has them: symbolic links, desktop-entry
// links (".desktop" files of Type=Link) and Internet shortcuts (".url").
#include "commonui/shell/ItemIdList.h"
#include "common/text/ResultCodes.h"

// The general failure result.
constexpr HRESULT kShellLinkFailed = static_cast<HRESULT>(0x80004005u);

// Reads the shortcut `linkFile`. On success `newPath` receives a new[]
// string (the caller deletes it) with the target path; with
// `internetShortcut` a ".url" file or a desktop link to a non-file URL
// gives its URL instead. `itemIdList` (when given) receives the target's
// list when the target is a path. `flags` and `resolve` are accepted for
// the callers' sake: links here need no searching.
HRESULT ResolveShellLink(HWND owner, LPCWSTR linkFile, wchar_t** newPath, DWORD flags, bool resolve,
                         bool internetShortcut, LPITEMIDLIST* itemIdList);

// Makes `shortcutFile` a symbolic link to the target (the description has
// no place in a symbolic link and is dropped). A file or link already there
// is replaced; a folder there is not.
HRESULT CreateShortcutToPath(LPCWSTR targetPath, LPCWSTR shortcutFile, LPCWSTR description);
HRESULT CreateShortcutToPidl(LPCITEMIDLIST target, LPCWSTR shortcutFile, LPCWSTR description);
