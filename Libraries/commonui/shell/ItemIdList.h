#pragma once
// Item identifier lists in the program's own format. A list is a run of
// items, each starting with its 16-bit byte count (the count included),
// ended by a 16-bit zero. An item holds a 16-bit kind and then its text in
// UTF-16LE: the file-system root, one path component, or a virtual-folder
// token ("::{...}"). The empty list is the desktop. The layout is stable,
// so lists stored as binary values keep working. Lists made here are
// freed with ShellFree.
#include "framework/win/WinDefs.h"

#include <string>

struct SHITEMID {
    USHORT cb;
    BYTE abID[1];
};
struct ITEMIDLIST {
    SHITEMID mkid;
};
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;

// Item kinds.
constexpr WORD kItemFileSystemRoot = 1;
constexpr WORD kItemPathComponent = 2;
constexpr WORD kItemVirtualFolder = 3;

// Display-name flags.
constexpr DWORD SHGDN_NORMAL = 0x0000;
constexpr DWORD SHGDN_INFOLDER = 0x0001;
constexpr DWORD SHGDN_FORADDRESSBAR = 0x4000;
constexpr DWORD SHGDN_FORPARSING = 0x8000;
// Attributes a parse can report.
constexpr DWORD SFGAO_FOLDER = 0x20000000;
constexpr DWORD SFGAO_FILESYSTEM = 0x40000000;

// For a list read from storage: the byte count of the list at `data` when
// those `size` bytes hold exactly one well-formed list (every item count at
// least 2 and inside the bytes, ended by a zero count, nothing after it);
// 0 otherwise. Only the layout is checked, never the items' contents.
size_t ValidatedPidlSize(const BYTE* data, size_t size);

// Bytes of the whole list with its terminator; 0 for null. A list that
// runs on without a terminator past `limit` bytes counts as 0.
UINT GetPidlSize(LPCITEMIDLIST list, UINT limit = 0x100000);
LPITEMIDLIST ClonePidl(LPCITEMIDLIST list);
// The items of `first` followed by `second`; null when both are null.
LPITEMIDLIST CombinePidls(LPCITEMIDLIST first, LPCITEMIDLIST second);
// A copy cut before its last item; `last` (when given) receives a copy of
// the last item. The list itself is left alone.
LPITEMIDLIST SplitLastPidlItem(LPCITEMIDLIST list, LPITEMIDLIST* last);
void ShellFree(void* memory);
// True when both name the same item; false when either is null.
bool IsSamePidl(LPCITEMIDLIST first, LPCITEMIDLIST second);

// Building and reading items; the empty list is the desktop.
LPITEMIDLIST MakeEmptyPidl();
LPITEMIDLIST MakePidlItem(WORD kind, const std::wstring& text);
int PidlItemCount(LPCITEMIDLIST list);

// The absolute list of an existing path ("/..." or a "::{...}" token),
// null when it is longer than 260 characters or does not exist.
// `attributes` (when given) asks for SFGAO_ bits and receives them.
LPITEMIDLIST PathToPidl(LPCWSTR path, DWORD* attributes);
LPITEMIDLIST ParseShellDisplayName(LPCWSTR nameOrPath);
// The file-system path of a list, empty when it has none.
std::wstring PidlToPath(LPCITEMIDLIST list);
// The item's display name as a new[] string (the caller deletes it), or
// null for a malformed list. SHGDN_FORPARSING gives the full path or
// token, otherwise the last item's own name.
wchar_t* ShellGetDisplayName(LPCITEMIDLIST list, DWORD flags);
inline wchar_t* GetShellDisplayName(LPCITEMIDLIST list, DWORD flags) { return ShellGetDisplayName(list, flags); }
