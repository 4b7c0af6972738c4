#pragma once
// The notification-area icon over the desktop's system tray (Qt's
// QSystemTrayIcon). Mouse actions on the icon reach the owning window as
// its callback message with the icon's id in wParam and the mouse message
// in lParam: a click as WM_LBUTTONDOWN, a double click as WM_LBUTTONDOWN
// followed by WM_LBUTTONDBLCLK, the context request as WM_RBUTTONDOWN.
//
// A desktop without a tray refuses NIM_ADD. The registered message
// "TaskbarCreated" is posted to the watching windows when a tray is there at
// the start of the watch and whenever one appears later (a restarted panel),
// so that they add their icons again, as on Windows.
#include "framework/win/WinDefs.h"

#include <string>

constexpr DWORD NIM_ADD = 0;
constexpr DWORD NIM_MODIFY = 1;
constexpr DWORD NIM_DELETE = 2;
constexpr UINT NIF_MESSAGE = 0x1;
constexpr UINT NIF_ICON = 0x2;
constexpr UINT NIF_TIP = 0x4;

struct NOTIFYICONDATAW {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    wchar_t szTip[128];
};

// The icon keeps its own copy of hIcon: the caller may destroy its handle.
BOOL Shell_NotifyIconW(DWORD message, NOTIFYICONDATAW* data);
bool IsNotificationAreaAvailable();
// Posts "TaskbarCreated" to hwnd now when a tray exists and again each time
// one appears; the watch ends with the window.
void WatchNotificationArea(HWND hwnd);
// The tip of an icon shown now, or empty (for tests and checks).
std::wstring NotifyIconTip(HWND hwnd, UINT id);
