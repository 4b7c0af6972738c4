#pragma once
// Where the colour profiles are found: the system's colour directory
// (/usr/share/color/icc, or $PIXORY_SYSTEM_COLOR_DIR when that is an absolute
// path, so that tests can point it elsewhere), then the user's
// ($XDG_DATA_HOME/icc), which stands in for the program's colour folder.
//
// The default profile name kSrgbProfileName always resolves: when neither
// folder has it, a profile of the standard sRGB space is made once with
// Little CMS and stored under that name in the user's folder.
#include <string>

inline constexpr wchar_t kSrgbProfileName[] = L"sRGB Color Space Profile.icm";

// The system's colour directory.
std::wstring GetSystemColorDirectory();
// The user's colour folder; empty when the user's data folder is unknown.
std::wstring GetUserColorDirectory();

// The full path of the profile file of that name, or empty when none is
// found. An absolute path stands for itself (empty when no file is there).
// Otherwise only a plain file name is looked up: a name with a folder part,
// or "." or "..", gives empty, so that no name reaches outside the folders.
std::wstring GetColorProfilePath(const std::wstring& fileName);

// Whether a regular file exists at the path.
bool ColorProfileFileExists(const std::wstring& path);
