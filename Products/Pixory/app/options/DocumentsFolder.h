#pragma once
// The user's Documents folder: the XDG user directory "XDG_DOCUMENTS_DIR"
// from $XDG_CONFIG_HOME/user-dirs.dirs, whether or not it exists yet, else
// ~/Documents.
#include <string>

// The folder's display name and file-system path; false (both empty) when
// the user's home is unknown.
bool GetDocumentsFolder(std::wstring& displayName, std::wstring& path);
// Just the path; empty when unknown.
std::wstring GetDocumentsFolderPath();
