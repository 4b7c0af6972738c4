#pragma once
// Replacing a file by a new one without ever leaving its path empty.
#include "platform/WinTypes.h"

// Puts newFile at target. An existing target is first renamed to a free
// backup name (target.bak, target.bak1 ... target.bak999), then the new file
// is moved in and the backup deleted; when the move fails the backup is
// renamed back. False (with the old file still at target) on failure; no
// backup remains after success.
BOOL ReplaceFileWithBackup(const wchar_t* target, const wchar_t* newFile);
