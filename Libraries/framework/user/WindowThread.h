#pragma once
// Calls that touch a window's host widget run on the window's own thread:
// from another thread they are sent there (the caller waits, serving what
// is sent to it meanwhile), as Windows does for such calls.
#include "framework/win/WinDefs.h"

#include <functional>

// True when `hwnd` belongs to another thread; then `call` has been run on
// that thread and its answer stored in *result.
bool RunOnWindowThread(HWND hwnd, const std::function<LRESULT()>& call, LRESULT* result);

// True on the thread that runs Qt's event loop, the one thread on which
// widgets may be touched; false before the application object exists.
bool OnGuiThread();
