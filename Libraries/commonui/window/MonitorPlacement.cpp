#include "commonui/window/MonitorPlacement.h"

#include "framework/user/Window.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace {

// The distance from a point to a rectangle: 0 inside.
long long DistanceSquared(const QRect& area, const QPoint& p)
{
    const long long dx = p.x() < area.left() ? area.left() - p.x() : p.x() > area.right() ? p.x() - area.right() : 0;
    const long long dy = p.y() < area.top() ? area.top() - p.y() : p.y() > area.bottom() ? p.y() - area.bottom() : 0;
    return dx * dx + dy * dy;
}

} // namespace

RECT MonitorAreaNearest(const RECT& rect, bool workArea)
{
    const QRect wanted(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    QScreen* best = nullptr;
    long long bestOverlap = -1;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect overlap = screen->geometry().intersected(wanted);
        const long long area = overlap.isEmpty() ? 0 : static_cast<long long>(overlap.width()) * overlap.height();
        const long long distance = DistanceSquared(screen->geometry(), wanted.center());
        if (area > bestOverlap || (area == bestOverlap && distance < bestDistance)) {
            best = screen;
            bestOverlap = area;
            bestDistance = distance;
        }
    }
    if (!best)
        return rect;
    const QRect a = workArea ? best->availableGeometry() : best->geometry();
    return RECT{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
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
