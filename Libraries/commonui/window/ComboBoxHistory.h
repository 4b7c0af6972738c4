#pragma once
// What was typed into a combo box, remembered in the per-user registry as
// a binary list of UTF-16 strings, each ending with a 16-bit zero, plus a
// final 16-bit zero (the layout of a multi-string value).
#include "framework/win/WinDefs.h"

// With `takeCurrent`, the current text moves to the top of the list first.
// Keeps at most `maxCount` entries (0: all) and stops before the entry that
// would make the value larger than `maxBytes` (0: no limit). True when the
// value was written.
bool SaveComboBoxHistory(HWND comboBox, bool takeCurrent, int maxCount, int maxBytes, LPCWSTR subKey,
                         LPCWSTR valueName);
// Adds the stored entries in order, up to the first empty one; true when
// the value was read.
bool LoadComboBoxHistory(HWND comboBox, LPCWSTR subKey, LPCWSTR valueName);
