#pragma once
// The user's well-known folders as the desktop names them in
// $XDG_CONFIG_HOME/user-dirs.dirs (XDG_DESKTOP_DIR="$HOME/Desktop" ...).
#include <filesystem>
#include <string>

// What user-dirs.dirs sets for a key such as "DOCUMENTS", with "$HOME"
// expanded and the path made lexically normal; empty when it sets nothing
// usable. Whether the folder exists is not checked.
std::filesystem::path ConfiguredXdgUserDir(const std::string& key);

// The folder for a key such as "DESKTOP" or "PICTURES": the configured
// value when it names an existing folder other than the home folder,
// else the conventional folder under the home folder when it exists,
// else empty.
std::filesystem::path XdgUserDir(const std::string& key);
