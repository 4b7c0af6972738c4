#pragma once
// Where workspace profiles live: every sub-key of the workspace key
// (product key\"Workspaces") is a profile that the kit's saved workspace
// state fills (its bars, panes and keyboard) and the windows add their
// layouts to. The sub-key of string 2387 holds the Manage window's working
// layout and is no profile; the sub-key of string 2386 is the default
// profile, listed as string 11139.
#include "framework/afx/CString.h"
#include "platform/registry/Registry.h"

inline constexpr wchar_t kWorkspaceSubKey[] = L"Workspaces";
inline constexpr wchar_t kLastWorkspaceValue[] = L"LastWorkspaceName";
inline constexpr UINT kDefaultProfileKeyNameId = 2386;
inline constexpr UINT kWorkingLayoutKeyNameId = 2387;
inline constexpr UINT kDefaultProfileDisplayNameId = 11139;
inline constexpr int kMaxProfileNameChars = 32;

// "<product key>\Workspaces".
CString WorkspaceKeyPath();
// The path a profile's layouts are stored under, with the trailing "\"
// the kit's SaveState and LoadState take as a profile name.
CString WorkspaceProfilePath(LPCWSTR profileName);
// The texts of strings 2386, 2387 and 11139.
CString DefaultProfileKeyName();
CString WorkingLayoutKeyName();
CString DefaultProfileDisplayName();

// Copies every value of `source`, then every sub-key, depth first, into
// `target`. 0 when all went well, else the error of the first failing
// call, which stops the copy; 8 when a buffer cannot be had.
LONG CopyWorkspaceKeyTree(HKEY source, HKEY target);
