#pragma once
// The per-user places the program keeps its files in, all derived from the
// XDG base folders and HOME, so that a test can point them elsewhere.
// Each function reads the environment on every call.
#include <filesystem>

namespace zvk::platform {

// $HOME, else the home folder of the user's account entry.
std::filesystem::path HomeFolder();
// $XDG_CONFIG_HOME if absolute, else ~/.config
std::filesystem::path ConfigHome();
// $XDG_DATA_HOME if absolute, else ~/.local/share
std::filesystem::path DataHome();
// $XDG_CACHE_HOME if absolute, else ~/.cache
std::filesystem::path CacheHome();

// The private runtime and temp folder of the user: $XDG_RUNTIME_DIR/pixory,
// else $TMPDIR/pixory-<uid>, else /tmp/pixory-<uid>. Created with mode 0700
// on first use; an existing one that lets others in gets mode 0700 again.
// Refused (empty path, ERROR_ACCESS_DENIED as last error) when a symlink, a
// non-folder or a folder of another user stands in its place.
std::filesystem::path RuntimeFolder();

// The folder of the running executable (from /proc/self/exe); empty when it
// cannot be read.
std::filesystem::path ExecutableFolder();
// The full path of the running executable; empty when it cannot be read.
std::filesystem::path ExecutablePath();

}  // namespace zvk::platform
