#include "framework/user/ScrollWindow.h"
#include "framework/user/WindowOverlay.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"
#include "framework/user/WindowThread.h"

#include <QRegion>
#include <QWidget>

#include <optional>
#include <vector>

namespace {

QRect QRectOfRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
RECT RectOfQRect(const QRect& r) { return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

void MoveChildren(HWND hwnd, int dx, int dy, const RECT* scroll)
{
    std::vector<HWND> children;
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    for (HWND child : children) {
        RECT r;
        if (!GetWindowRect(child, &r))
            continue;
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        if (scroll && !QRectOfRect(*scroll).intersects(QRectOfRect(r)))
            continue;
        SetWindowPos(child, nullptr, r.left + dx, r.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect,
                   UINT flags)
{
    if (LRESULT r = 0; RunOnWindowThread(
            hwnd,
            [=, s = scroll ? std::optional<RECT>(*scroll) : std::nullopt,
             c = clip ? std::optional<RECT>(*clip) : std::nullopt] {
                RECT out{};
                const int type = ScrollWindowEx(hwnd, dx, dy, s ? &*s : nullptr, c ? &*c : nullptr, update,
                                                updateRect ? &out : nullptr, flags);
                if (updateRect)
                    *updateRect = out;
                return static_cast<LRESULT>(type);
            },
            &r))
        return static_cast<int>(r);
    RECT client;
    if (!IsWindow(hwnd) || !GetClientRect(hwnd, &client))
        return RGN_ERROR;
    QRect area = QRectOfRect(client);
    if (scroll)
        area &= QRectOfRect(*scroll);
    if (clip)
        area &= QRectOfRect(*clip);
    const QRegion uncovered = area.isEmpty() ? QRegion() : QRegion(area).subtracted(QRegion(area.translated(dx, dy)));

    if (flags & SW_SCROLLCHILDREN)
        MoveChildren(hwnd, dx, dy, scroll);
    if ((dx || dy) && !area.isEmpty()) {
        if (auto e = WindowTable::Find(hwnd); e && e->host) {
            QWidget* host = e->host;
            const QRect inHost = area.translated(e->insets.left, e->insets.top);
            e.reset();
            // What was drawn outside painting does not scroll with the
            // painted content; it is dropped over the moving area rather
            // than left standing over pixels it no longer belongs to.
            WindowOverlay::Clear(hwnd, inHost);
            // Qt moves the drawn pixels and asks for a paint of the rest.
            host->scroll(dx, dy, inHost);
        }
    }
    if (flags & SW_INVALIDATE)
        for (const QRect& r : uncovered) {
            const RECT rect = RectOfQRect(r);
            InvalidateRect(hwnd, &rect, (flags & SW_ERASE) != 0);
        }

    if (updateRect)
        *updateRect = uncovered.isEmpty() ? RECT{0, 0, 0, 0} : RectOfQRect(uncovered.boundingRect());
    if (update) {
        HRGN empty = CreateRectRgn(0, 0, 0, 0);
        const int copied = CombineRgn(update, empty, nullptr, RGN_COPY);
        DeleteObject(empty);
        if (copied == RGN_ERROR)
            return RGN_ERROR;
        for (const QRect& r : uncovered) {
            HRGN piece = CreateRectRgn(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
            CombineRgn(update, update, piece, RGN_OR);
            DeleteObject(piece);
        }
    }
    if (uncovered.isEmpty())
        return NULLREGION;
    return uncovered.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    const UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != RGN_ERROR;
}
