#pragma once
// A message box owned by the application's main window (or by no window
// before there is one), captioned with the application's name.
#include "framework/win/WinDefs.h"

int AfxMessageBox(LPCWSTR text, UINT type = 0);
// The text is string `id` of the resource modules; 0 without such a string.
int AfxMessageBox(UINT id, UINT type = 0);
