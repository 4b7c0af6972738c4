#pragma once
// Mouse cursors. The standard cursors (IDC_*) are Qt's cursor shapes;
// cursors made from cursor images are icon handles. The router sends
// WM_SETCURSOR to the window under the pointer before each mouse message
// (unless a window has the capture); DefWindowProc lets the parent decide
// first, then shows the class cursor. SetCursor shows a cursor over the
// window that last got WM_SETCURSOR, or the whole application when there is
// none.
#include "framework/win/WinDefs.h"

class QCursor;

constexpr WORD IDC_ARROW = 32512;
constexpr WORD IDC_IBEAM = 32513;
constexpr WORD IDC_WAIT = 32514;
constexpr WORD IDC_CROSS = 32515;
constexpr WORD IDC_UPARROW = 32516;
constexpr WORD IDC_SIZENWSE = 32642;
constexpr WORD IDC_SIZENESW = 32643;
constexpr WORD IDC_SIZEWE = 32644;
constexpr WORD IDC_SIZENS = 32645;
constexpr WORD IDC_SIZEALL = 32646;
constexpr WORD IDC_NO = 32648;
constexpr WORD IDC_HAND = 32649;
constexpr WORD IDC_APPSTARTING = 32650;
constexpr WORD IDC_HELP = 32651;

// A standard cursor by id (null module), else a cursor resource of the
// module; null when there is neither.
HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Hides the cursor while the display count is below zero.
int ShowCursor(BOOL show);
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// Keeps the pointer inside the screen rectangle (null: anywhere).
BOOL ClipCursor(const RECT* rect);
BOOL GetClipCursor(RECT* rect);

// The Qt cursor of a cursor handle (the arrow for an unknown handle).
QCursor QCursorOf(HCURSOR cursor);
// The router's part: the window under the pointer gets WM_SETCURSOR for
// the mouse message, and a pointer outside the clip rectangle is moved back.
void SendSetCursor(HWND hwnd, UINT mouseMessage, LRESULT hitTest);
void KeepCursorInClip();
