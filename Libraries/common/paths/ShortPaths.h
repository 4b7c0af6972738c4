#pragma once
// Long and short forms of paths.
//
// Linux file systems have no short (8.3) aliases: every path is already its
// long form and "~" is an ordinary character. So the expansion copies the
// path, and the "short or long" narrow form is the path in the system's
// narrow encoding (UTF-8), which opens the same file, with no length limit.
#include "platform/WinTypes.h"

// Copies path to out (kMaxPathChars); false when it does not fit.
BOOL ExpandShortPathName(const wchar_t* path, wchar_t* out);

// A new[] narrow (UTF-8) copy of path that the caller frees with delete[];
// null for a null path or when no memory is left.
char* GetShortOrLongPath(const wchar_t* path);
