#include "framework/user/Foreground.h"

#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"

#include <QGuiApplication>
#include <QWidget>

BOOL SetForegroundWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    HWND top = GetAncestor(hwnd, GA_ROOT);
    if (!top)
        top = hwnd;
    // The off-screen platform of the tests has no stacking to change.
    const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (auto entry = WindowTable::Find(top); canRaise && entry && entry->host && entry->host->isVisible()) {
        entry->host->raise();
        entry->host->activateWindow();
    }
    SetActiveWindow(top);
    return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

BOOL AllowSetForegroundWindow(DWORD) { return TRUE; }
