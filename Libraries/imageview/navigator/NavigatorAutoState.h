#pragma once
// Whether the navigator opens by itself: the REG_DWORD "AutoState" under
// HKCU "Software\Zvk Systems\Quillkit\Version 1.0\Navigator". Shared with
// the edit mode's navigator button.
#include "platform/WinTypes.h"

// 1 when the key cannot be opened or the value cannot be read.
DWORD ReadNavigatorAutoState();
// Creates the key when it is missing.
void WriteNavigatorAutoState(DWORD value);
