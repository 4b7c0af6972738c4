#pragma once
// Clean-up in the user's private temp folder (platform/UserFolders'
// RuntimeFolder). Nothing here deletes outside that folder or follows a
// link: a symbolic link is removed as a link, never the file it names.
#include <filesystem>
#include <string>

// Deletes the regular files and links directly in `folder` whose names
// match `pattern` ("*" and "?", letter case ignored). Refuses (returns -1)
// a folder that is not the private temp folder or inside it; otherwise the
// number deleted. Failures on single files are skipped.
int DeleteFilesByPattern(const std::filesystem::path& folder, const std::wstring& pattern);

// The program's own temp folder, "<temp>/PixoryKeystone10", deleted with
// everything in it and made again empty; empty when the temp folder cannot
// be had or the folder cannot be made.
std::filesystem::path CreateProgramTempFolder();
