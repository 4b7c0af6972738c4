#pragma once
// The framework's resource module: where texts, dialogs, menus and pictures
// are found first. Start-up makes the language module the resource module
// before any text is shown; lookups with a null module search it first.
#include "framework/win/WinDefs.h"

HINSTANCE AfxGetResourceHandle();
// Puts the module at the front of the resource search order (a module set
// before is searched after it); null is refused.
void AfxSetResourceHandle(HINSTANCE module);
