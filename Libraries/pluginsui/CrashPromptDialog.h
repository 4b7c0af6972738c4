#pragma once
// The crash prompt: after a module failed inside a guarded call and its
// error handler asked for the person to be told, names the module and lets
// the person disable it for this run, or for good.
#include "framework/win/WinDefs.h"

class PlugIn;

// The dialog procedure of template 6701; the parameter is the module. Ends
// with IDOK when the module was disabled (and unloaded), 0 otherwise.
INT_PTR PlugInCrashPromptDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the prompt for `module` modally, without an owner, on the thread of
// the failed call.
INT_PTR ShowPlugInCrashPrompt(HMODULE resourceModule, PlugIn& module);

// Points the plug-in host's crash prompt at this dialog; a failure on a
// worker thread is written to the debug output instead.
void InstallPlugInCrashPrompt(HMODULE resourceModule);
