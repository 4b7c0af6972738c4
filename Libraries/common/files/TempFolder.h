#pragma once
// The user's private temporary folder: $XDG_RUNTIME_DIR/pixory, else
// $TMPDIR/pixory-<uid> (/tmp when TMPDIR is unset), mode 0700. Created when
// missing; a symbolic link or a folder of another user in its place is
// refused (empty result).
#include <string>

std::string GetUserTempFolder();
