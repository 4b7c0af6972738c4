#pragma once
// Turns Qt's mouse and keyboard events on window hosts into window
// messages and runs them through the thread's pipeline: the keyboard and
// mouse hooks, the message filters (pre-translation), TranslateMessage and
// DispatchMessage. Keys go to the focus window; the mouse to the capture
// window, else the window under the pointer; the wheel to the focus window.
// Disabled windows (or windows inside a disabled top-level) get no input.
#include "framework/win/WinDefs.h"

#include <QKeyEvent>

// Installs the router on the application; once per process (the GUI
// thread's queue attachment calls it).
void InstallInputRouter();

// The virtual-key code of a Qt key (0 when there is none).
int VirtualKeyOf(const QKeyEvent& event);

struct MOUSEHOOKSTRUCT {
    POINT pt;
    HWND hwnd;
    UINT wHitTestCode;
    ULONG_PTR dwExtraInfo;
};
