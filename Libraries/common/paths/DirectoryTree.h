#pragma once
// Creating and deleting folder trees.
//
// Paths are POSIX paths ("/" separates, "\" is part of a name). A path
// starting with "/" is built from the root; there are no drive or network
// roots to skip. Narrow paths are UTF-8.
#include "platform/WinTypes.h"

// Creates every missing folder of path, from the root down (the last
// component is a folder too). 1 when every component exists afterwards as
// something, 0 as soon as one cannot be created; folders created before a
// failure stay.
int CreateDirectoryTree(const wchar_t* path);

// Narrow twin with the silent flag of the folder-creation message.
BOOL CreateDirectoryTreeA(const char* path, BOOL quiet);

// The same walk over a narrow path; prefixes longer than 259 bytes fail.
BOOL CreateFolderPathA(const char* path);

// Creates every prefix of path that ends at a "/" (ignoring their errors),
// then the whole path; the result is that of the last creation, so false
// when the folder already existed. Paths of more than 259 characters fail.
BOOL CreatePathFolders(const wchar_t* path);

// CreateDirectoryTree, and on failure (unless quiet) reports the system error
// under the caption "New Folder Failed" through the folder-error reporter.
BOOL CreateFolderWithMessage(const wchar_t* path, BOOL quiet);
BOOL CreateFolderWithMessageA(const char* path, BOOL quiet);

// The user interface installs the reporter that shows the message (the common
// library shows no windows itself). Without one, failures are only returned.
using FolderErrorReporter = void (*)(const wchar_t* caption, int systemError);
void SetFolderErrorReporter(FolderErrorReporter reporter);

// Deletes folder with everything in it. True at once when it does not exist;
// otherwise whether the folder itself could be removed at the end. Symbolic
// links inside are removed as links, never followed.
BOOL DeleteFolderTree(const wchar_t* folder);
