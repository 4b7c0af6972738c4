#pragma once
// The text of a shortcut as the user reads it: the modifiers, then the
// key ("Ctrl+Shift+K", "F5", "Del"). Used by tool-bar tips and the
// customise dialog.
#include "framework/afx/CString.h"
#include "framework/user/Accelerators.h"

class CBCGPKeyHelper {
public:
    // An entry without FVIRTKEY is a character; an unknown virtual key is
    // shown by its number, so no entry is ever shown blank.
    static CString Format(const ACCEL& accel);
    // The first shortcut of the table that gives the command, or empty.
    static CString FindShortcut(HACCEL table, UINT command);
};
