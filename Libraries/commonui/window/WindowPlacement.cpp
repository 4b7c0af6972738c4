#include "commonui/window/WindowPlacement.h"

#include "commonui/window/MonitorPlacement.h"
#include "framework/user/Metrics.h"
#include "framework/user/Window.h"
#include "platform/registry/Registry.h"

#include <cstring>

namespace {

// Window coordinates live within 16 bits; a normal rectangle beyond that,
// or one without area, never came from a window and would hide it.
bool PlausibleNormalRect(const RECT& r)
{
    const auto within = [](LONG v) { return v >= -32768 && v <= 32767; };
    return within(r.left) && within(r.top) && within(r.right) && within(r.bottom) && r.right > r.left &&
           r.bottom > r.top;
}

bool ReadPlacement(LPCWSTR subKey, LPCWSTR valueName, WINDOWPLACEMENT& placement)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    DWORD size = sizeof placement;
    const LSTATUS status =
        RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(&placement), &size);
    RegCloseKey(key);
    // Only a whole record of the right kind is taken.
    return status == ERROR_SUCCESS && type == REG_BINARY && size == sizeof placement &&
           placement.length == sizeof placement && PlausibleNormalRect(placement.rcNormalPosition);
}

RECT Offset(RECT r, LONG dx, LONG dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The work area that placements are measured from.
RECT PlacementOrigin()
{
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// A window saved on a monitor that is no longer there comes back on the
// nearest one instead of out of sight.
void KeepOnAMonitor(HWND window, WINDOWPLACEMENT& placement)
{
    if (GetParent(window) && !(GetWindowLongW(window, GWL_STYLE) & WS_POPUP))
        return; // a child's placement is relative to its parent
    const RECT origin = PlacementOrigin();
    RECT onScreen = Offset(placement.rcNormalPosition, origin.left, origin.top);
    if (MonitorFromRect(&onScreen, MONITOR_DEFAULTTONULL))
        return;
    FitRectToMonitor(&onScreen, kMonitorWorkArea);
    placement.rcNormalPosition = Offset(onScreen, -origin.left, -origin.top);
}

// The window layer keeps placements in work-area coordinates itself.
void ApplyPlacement(HWND window, WINDOWPLACEMENT placement)
{
    KeepOnAMonitor(window, placement);
    SetWindowPlacement(window, &placement);
}

} // namespace

RECT WorkAreaOf(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info))
        return PlacementOrigin();
    return info.rcWork;
}

void SaveWindowPlacement(LPCWSTR subKey, LPCWSTR valueName, HWND window)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, subKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (GetWindowPlacement(window, &placement)) {
        const RECT area = PlacementOrigin();
        if (placement.showCmd == SW_SHOWNORMAL) {
            RECT current{};
            GetWindowRect(window, &current);
            current = Offset(current, -area.left, -area.top);
            if (std::memcmp(&current, &placement.rcNormalPosition, sizeof current) != 0)
                placement.rcNormalPosition = current;
        }
        RegSetValueExW(key, valueName, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&placement), sizeof placement);
    }
    RegCloseKey(key);
}

int RestoreWindowPlacement(LPCWSTR subKey, LPCWSTR valueName, HWND window, int showCommand)
{
    WINDOWPLACEMENT placement{};
    if (!ReadPlacement(subKey, valueName, placement)) {
        ShowWindow(window, showCommand);
        return showCommand;
    }
    if (placement.showCmd == SW_SHOWMINIMIZED || placement.showCmd == SW_MINIMIZE)
        placement.showCmd = (placement.flags & WPF_RESTORETOMAXIMIZED) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    const UINT stored = placement.showCmd;
    if (showCommand != SW_SHOWDEFAULT)
        placement.showCmd = static_cast<UINT>(showCommand);
    ApplyPlacement(window, placement);
    if (showCommand == SW_HIDE && stored == SW_SHOWMAXIMIZED) {
        // Hidden but meant to come back maximised: it takes the work area
        // now, so that it appears there when shown.
        SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | static_cast<LONG>(WS_MAXIMIZE));
        const RECT area = WorkAreaOf(window);
        SetWindowPos(window, nullptr, area.left + 1, area.top + 1, area.right - area.left, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    return static_cast<int>(stored);
}

int RestoreModeWindowPlacement(LPCWSTR subKey, HWND window, int showCommand)
{
    WINDOWPLACEMENT placement{};
    if (!ReadPlacement(subKey, L"ModeWndPos", placement)) {
        ShowWindow(window, showCommand);
        return showCommand;
    }
    const UINT stored = placement.showCmd;
    if (stored == SW_SHOWMINIMIZED || stored == SW_MINIMIZE)
        placement.showCmd = SW_SHOWNORMAL;
    if (showCommand == SW_HIDE)
        placement.showCmd = SW_HIDE;
    ApplyPlacement(window, placement);
    return static_cast<int>(stored);
}
