#include "commonui/window/MonitorPlacement.h"

#include "framework/user/Metrics.h"
#include "framework/user/Window.h"

#include <algorithm>

RECT MonitorAreaNearest(const RECT& rect, bool workArea)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info))
        return rect;
    return workArea ? info.rcWork : info.rcMonitor;
}

void FitRectToMonitor(RECT* rect, UINT flags)
{
    if (!rect)
        return;
    const RECT area = MonitorAreaNearest(*rect, (flags & kMonitorWorkArea) != 0);
    const LONG width = rect->right - rect->left;
    const LONG height = rect->bottom - rect->top;
    LONG left = 0;
    LONG top = 0;
    if (flags & kMonitorCenter) {
        left = area.left + (area.right - area.left - width) / 2;
        top = area.top + (area.bottom - area.top - height) / 2;
    } else {
        left = std::max(area.left, std::min(rect->left, area.right - width));
        top = std::max(area.top, std::min(rect->top, area.bottom - height));
    }
    *rect = RECT{left, top, left + width, top + height};
}

void RepositionWindowOnMonitor(HWND window, UINT flags)
{
    RECT r{};
    if (!GetWindowRect(window, &r))
        return;
    FitRectToMonitor(&r, flags);
    POINT topLeft{r.left, r.top};
    if (HWND parent = GetParent(window); parent && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
        ScreenToClient(parent, &topLeft);
    SetWindowPos(window, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
