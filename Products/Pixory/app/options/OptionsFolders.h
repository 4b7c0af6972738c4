#pragma once
// The per-user folders the option groups build their default paths on.
// Each is empty when it cannot be found.
#include <string>

// The per-user local application-data folder: $XDG_DATA_HOME
// (~/.local/share).
std::wstring GetLocalAppDataFolder();
// The per-user roaming application-data folder: $XDG_CONFIG_HOME
// (~/.config), the settings that follow the user.
std::wstring GetRoamingAppDataFolder();
// The full path of the running program.
std::wstring GetProgramPath();

// folder + "/" + relative, or empty when folder is empty.
std::wstring PathUnderFolder(const std::wstring& folder, const wchar_t* relative);
