#pragma once
// The user's well-known folders as the desktop names them in
// $XDG_CONFIG_HOME/user-dirs.dirs (XDG_DESKTOP_DIR="$HOME/Desktop" ...).
#include <filesystem>
#include <string>

// The folder for a key such as "DESKTOP" or "PICTURES": the configured
// value when it names an existing folder other than the home folder,
// else the conventional folder under the home folder when it exists,
// else empty.
std::filesystem::path XdgUserDir(const std::string& key);
