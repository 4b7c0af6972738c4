#pragma once
// Moving files, also across file systems.
#include <string>

// Moves source to target (which must not exist as a folder; a file there is
// replaced). Within one file system this is a rename; across file systems the
// file is copied, synced and then the source deleted, so that a failure
// leaves the source in place. Paths are UTF-8.
bool MoveFilePath(const std::string& source, const std::string& target);

// Renames without crossing file systems and without replacing an existing
// target.
bool RenameNoReplace(const std::string& source, const std::string& target);

bool PathExists(const std::string& path);
