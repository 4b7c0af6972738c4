#include "commonui/window/ScrollWindowAndInvalidate.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/ScrollBars.h"
#include "framework/user/ScrollWindow.h"
#include "framework/user/Window.h"

#include <cstdlib>
#include <vector>

namespace {

// The strips a scroll of dx, dy opens inside `area`.
std::vector<RECT> OpenedStrips(const RECT& area, int dx, int dy)
{
    std::vector<RECT> strips;
    if (dx > 0)
        strips.push_back(RECT{area.left, area.top, area.left + dx, area.bottom});
    else if (dx < 0)
        strips.push_back(RECT{area.right + dx, area.top, area.right, area.bottom});
    if (dy > 0)
        strips.push_back(RECT{area.left, area.top, area.right, area.top + dy});
    else if (dy < 0)
        strips.push_back(RECT{area.left, area.bottom + dy, area.right, area.bottom});
    return strips;
}

bool WithinStrips(HRGN uncovered, const std::vector<RECT>& strips)
{
    HRGN covered = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& strip : strips) {
        HRGN piece = CreateRectRgnIndirect(&strip);
        CombineRgn(covered, covered, piece, RGN_OR);
        DeleteObject(piece);
    }
    HRGN rest = CreateRectRgn(0, 0, 0, 0);
    const bool within = CombineRgn(rest, uncovered, covered, RGN_DIFF) == NULLREGION;
    DeleteObject(rest);
    DeleteObject(covered);
    return within;
}

} // namespace

void ScrollWindowAndInvalidate(HWND window, int dx, int dy, const RECT* rect)
{
    RECT area;
    if (rect)
        area = *rect;
    else if (!GetClientRect(window, &area))
        return;
    HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
    const int type = ScrollWindowEx(window, dx, dy, rect, rect, uncovered, nullptr, 0);
    if (type == RGN_ERROR || type == NULLREGION) {
        DeleteObject(uncovered);
        return;
    }
    const std::vector<RECT> strips = OpenedStrips(area, dx, dy);
    if (WithinStrips(uncovered, strips)) {
        for (const RECT& strip : strips) {
            InvalidateRect(window, &strip, FALSE);
            UpdateWindow(window);
        }
    } else {
        RedrawWindow(window, nullptr, uncovered, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW);
    }
    DeleteObject(uncovered);
}
