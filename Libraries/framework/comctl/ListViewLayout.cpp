// Where the list view places its items, how it scrolls and what lies
// under a point: all by arithmetic on the index, so that the cost
// follows the visible rows, not the item count.

#include "framework/comctl/ListViewParts.h"

#include "framework/comctl/CheckBoxImages.h"
#include "framework/comctl/CommonControlSupport.h"
#include "framework/comctl/ImageList.h"
#include "framework/comctl/LabelEditor.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/InputState.h"
#include "framework/user/Messaging.h"
#include "framework/user/Metrics.h"
#include "framework/user/ScrollBars.h"
#include "framework/user/ScrollWindow.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace list_view {

using namespace control_keys;

// -------------------------------------------------------------- geometry

int TextHeight(HWND hwnd, const ListState& s)
{
    if (s.textHeight <= 0)
        s.textHeight = FontHeight(hwnd, s.font);
    return s.textHeight;
}

SIZE ImageSize(HIMAGELIST list) { return ImageListSize(list); }

int RowHeight(HWND hwnd, const ListState& s)
{
    const int images = std::max(ImageSize(s.images[LVSIL_SMALL]).cy, ImageSize(s.images[LVSIL_STATE]).cy);
    return std::max(TextHeight(hwnd, s) + 4, images + 2);
}

SIZE IconCell(HWND hwnd, const ListState& s)
{
    if (s.iconSpacing.cx > 0 && s.iconSpacing.cy > 0)
        return s.iconSpacing;
    const SIZE icon = ImageSize(s.images[LVSIL_NORMAL]);
    return SIZE{std::max<LONG>(icon.cx + 40, 75), std::max<LONG>(icon.cy, 32) + 2 * TextHeight(hwnd, s) + 12};
}

// The area items occupy: the client area less the header in the report view.
RECT ItemArea(HWND hwnd, const ListState& s)
{
    RECT r;
    GetClientRect(hwnd, &r);
    if (View(hwnd) == LVS_REPORT && s.header && IsWindowVisible(s.header)) {
        RECT h;
        GetWindowRect(s.header, &h);
        r.top = std::min(r.bottom, r.top + (h.bottom - h.top));
    }
    return r;
}

int ColumnCount(const ListState& s) { return static_cast<int>(s.columnSubItems.size()); }

int TotalColumnWidth(const ListState& s)
{
    int total = 0;
    for (int c = 0; c < ColumnCount(s); ++c) {
        RECT r{};
        SendMessageW(s.header, HDM_GETITEMRECT, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&r));
        total = std::max<int>(total, r.right);
    }
    return total;
}

// Cells per row (icon views) or rows per column (list view).
int PerLine(HWND hwnd, const ListState& s)
{
    const RECT a = ItemArea(hwnd, s);
    switch (View(hwnd)) {
    case LVS_ICON:
        return std::max<int>(1, (a.right - a.left) / IconCell(hwnd, s).cx);
    case LVS_SMALLICON:
        return std::max<int>(1, (a.right - a.left) / s.listColumnWidth);
    case LVS_LIST:
        return std::max<int>(1, (a.bottom - a.top) / RowHeight(hwnd, s));
    default:
        return 1;
    }
}

SIZE CellSize(HWND hwnd, const ListState& s)
{
    switch (View(hwnd)) {
    case LVS_ICON:
        return IconCell(hwnd, s);
    case LVS_REPORT:
        return SIZE{TotalColumnWidth(s), RowHeight(hwnd, s)};
    default:
        return SIZE{s.listColumnWidth, RowHeight(hwnd, s)};
    }
}

// An item's bounds in content coordinates (before scrolling).
RECT ContentBounds(HWND hwnd, const ListState& s, int i, int perLine, SIZE cell)
{
    int col = 0, row = 0;
    switch (View(hwnd)) {
    case LVS_REPORT:
        row = i;
        break;
    case LVS_LIST:
        col = i / perLine;
        row = i % perLine;
        break;
    default:
        col = i % perLine;
        row = i / perLine;
        break;
    }
    (void)s;
    return RECT{col * cell.cx, row * cell.cy, (col + 1) * cell.cx, (row + 1) * cell.cy};
}

RECT ItemBounds(HWND hwnd, const ListState& s, int i)
{
    RECT r = ContentBounds(hwnd, s, i, PerLine(hwnd, s), CellSize(hwnd, s));
    const RECT a = ItemArea(hwnd, s);
    OffsetRect(&r, a.left - s.originX, a.top - s.originY);
    return r;
}

// The size of all content, for the scroll bars.
SIZE ContentSize(HWND hwnd, const ListState& s)
{
    const int n = Count(hwnd, s);
    const int per = PerLine(hwnd, s);
    const SIZE cell = CellSize(hwnd, s);
    const int lines = (n + per - 1) / per;
    switch (View(hwnd)) {
    case LVS_REPORT:
        return SIZE{cell.cx, n * cell.cy};
    case LVS_LIST:
        return SIZE{lines * cell.cx, std::min(n, per) * cell.cy};
    default:
        return SIZE{std::min(n, per) * cell.cx, lines * cell.cy};
    }
}

// The first and last items that may show in the area (O(1) in the count).
std::pair<int, int> VisibleRange(HWND hwnd, const ListState& s)
{
    const int n = Count(hwnd, s);
    if (n == 0)
        return {0, -1};
    const RECT a = ItemArea(hwnd, s);
    const SIZE cell = CellSize(hwnd, s);
    const int per = PerLine(hwnd, s);
    const int h = std::max<int>(cell.cy, 1), w = std::max<int>(cell.cx, 1);
    int first = 0, last = n - 1;
    switch (View(hwnd)) {
    case LVS_REPORT:
        first = s.originY / h;
        last = (s.originY + (a.bottom - a.top) - 1) / h;
        break;
    case LVS_LIST:
        first = (s.originX / w) * per;
        last = ((s.originX + (a.right - a.left) - 1) / w + 1) * per - 1;
        break;
    default:
        first = (s.originY / h) * per;
        last = ((s.originY + (a.bottom - a.top) - 1) / h + 1) * per - 1;
        break;
    }
    return {std::clamp(first, 0, n - 1), std::clamp(last, 0, n - 1)};
}

// ------------------------------------------------------------- scrolling

void PlaceHeader(HWND hwnd, ListState& s)
{
    if (!s.header)
        return;
    const bool shown = View(hwnd) == LVS_REPORT && !(Style(hwnd) & LVS_NOCOLUMNHEADER);
    if (!shown) {
        ShowWindow(s.header, SW_HIDE);
        return;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    WINDOWPOS pos{};
    HDLAYOUT layout{&client, &pos};
    SendMessageW(s.header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    const int width = std::max<int>(pos.cx + s.originX, TotalColumnWidth(s));
    SetWindowPos(s.header, nullptr, pos.x - s.originX, pos.y, width, pos.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(s.header, SW_SHOWNA);
}

void UpdateScrollBars(HWND hwnd, ListState& s)
{
    if (Style(hwnd) & LVS_NOSCROLL)
        return;
    const RECT a = ItemArea(hwnd, s);
    const SIZE content = ContentSize(hwnd, s);
    const SIZE cell = CellSize(hwnd, s);
    const DWORD view = View(hwnd);
    SCROLLINFO v{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    if (view == LVS_REPORT) {
        // Counted in rows, as a report view scrolls by whole rows.
        const int rows = std::max<int>(1, (a.bottom - a.top) / std::max<int>(cell.cy, 1));
        v.nMax = Count(hwnd, s) - 1;
        v.nPage = static_cast<UINT>(rows);
        v.nPos = s.originY / std::max<int>(cell.cy, 1);
    } else if (view != LVS_LIST) {
        v.nMax = content.cy - 1;
        v.nPage = static_cast<UINT>(std::max<LONG>(a.bottom - a.top, 0));
        v.nPos = s.originY;
    }
    SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
    SCROLLINFO h{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    if (view == LVS_LIST) {
        const int columns = std::max<int>(1, (a.right - a.left) / std::max<int>(cell.cx, 1));
        h.nMax = (content.cx / std::max<int>(cell.cx, 1)) - 1;
        h.nPage = static_cast<UINT>(columns);
        h.nPos = s.originX / std::max<int>(cell.cx, 1);
    } else if (view == LVS_REPORT) {
        h.nMax = content.cx - 1;
        h.nPage = static_cast<UINT>(std::max<LONG>(a.right - a.left, 0));
        h.nPos = s.originX;
    }
    SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
}

// Keeps the origin within the content.
POINT ClampOrigin(HWND hwnd, const ListState& s, POINT origin)
{
    const RECT a = ItemArea(hwnd, s);
    const SIZE content = ContentSize(hwnd, s);
    const SIZE cell = CellSize(hwnd, s);
    int maxY = std::max<int>(0, content.cy - (a.bottom - a.top));
    int maxX = std::max<int>(0, content.cx - (a.right - a.left));
    if (View(hwnd) == LVS_REPORT && cell.cy > 0) {
        // The last rows may end on a partial row: the top stays on a row.
        const int rows = std::max<int>(1, (a.bottom - a.top) / cell.cy);
        maxY = std::max(0, Count(hwnd, s) - rows) * cell.cy;
        origin.y = origin.y / cell.cy * cell.cy;
    }
    if (View(hwnd) == LVS_LIST && cell.cx > 0) {
        const int columns = std::max<int>(1, (a.right - a.left) / cell.cx);
        maxX = std::max(0, static_cast<int>(content.cx / cell.cx) - columns) * cell.cx;
        origin.x = origin.x / cell.cx * cell.cx;
    }
    return POINT{std::clamp<LONG>(origin.x, 0, maxX), std::clamp<LONG>(origin.y, 0, maxY)};
}

// Moves the drawn pixels; only the uncovered strip is painted again.
void ScrollTo(HWND hwnd, ListState& s, POINT origin)
{
    origin = ClampOrigin(hwnd, s, origin);
    const int dx = s.originX - origin.x, dy = s.originY - origin.y;
    if (!dx && !dy)
        return;
    if (s.editor)
        SendMessageW(hwnd, LVM_CANCELEDITLABEL, 0, 0);
    s.originX = origin.x;
    s.originY = origin.y;
    const RECT a = ItemArea(hwnd, s);
    if (std::abs(dy) >= a.bottom - a.top || std::abs(dx) >= a.right - a.left)
        InvalidateRect(hwnd, &a, TRUE);
    else
        ScrollWindowEx(hwnd, dx, dy, &a, &a, nullptr, nullptr, SW_INVALIDATE);
    if (dx)
        PlaceHeader(hwnd, s);
    UpdateScrollBars(hwnd, s);
}

void EnsureVisible(HWND hwnd, ListState& s, int i, bool partialOk)
{
    if (!ValidIndex(hwnd, s, i))
        return;
    const RECT a = ItemArea(hwnd, s);
    const RECT r = ItemBounds(hwnd, s, i);
    POINT origin{s.originX, s.originY};
    const bool vertical = View(hwnd) != LVS_LIST;
    if (vertical) {
        const bool visible = partialOk ? (r.bottom > a.top && r.top < a.bottom) : (r.top >= a.top && r.bottom <= a.bottom);
        if (!visible)
            origin.y += r.top < a.top ? r.top - a.top : r.bottom - a.bottom;
        if (View(hwnd) == LVS_REPORT && r.bottom > a.bottom && (r.bottom - a.bottom) % (r.bottom - r.top))
            origin.y += (r.bottom - r.top) - (r.bottom - a.bottom) % (r.bottom - r.top);
    }
    if (!vertical || View(hwnd) == LVS_ICON || View(hwnd) == LVS_SMALLICON) {
        const bool visible = partialOk ? (r.right > a.left && r.left < a.right) : (r.left >= a.left && r.right <= a.right);
        if (!visible && !vertical)
            origin.x += r.left < a.left ? r.left - a.left : r.right - a.right + (r.right - r.left) - 1;
    }
    ScrollTo(hwnd, s, origin);
}

// ------------------------------------------------------------- hit tests

int ItemAt(HWND hwnd, const ListState& s, POINT pt)
{
    const RECT a = ItemArea(hwnd, s);
    if (!PtInRect(&a, pt))
        return -1;
    const SIZE cell = CellSize(hwnd, s);
    if (cell.cx <= 0 || cell.cy <= 0)
        return -1;
    const int x = pt.x - a.left + s.originX, y = pt.y - a.top + s.originY;
    const int per = PerLine(hwnd, s);
    int i = -1;
    switch (View(hwnd)) {
    case LVS_REPORT:
        i = x < cell.cx ? y / cell.cy : -1;
        break;
    case LVS_LIST:
        i = (y / cell.cy < per) ? (x / cell.cx) * per + y / cell.cy : -1;
        break;
    default:
        i = (x / cell.cx < per) ? (y / cell.cy) * per + x / cell.cx : -1;
        break;
    }
    return ValidIndex(hwnd, s, i) ? i : -1;
}

// The parts of an item: state image, icon and label rectangles.

Parts PartsOf(HWND hwnd, const ListState& s, int i, int indent)
{
    Parts parts;
    parts.bounds = ItemBounds(hwnd, s, i);
    RECT r = parts.bounds;
    if (View(hwnd) == LVS_ICON) {
        const SIZE icon = ImageSize(s.images[LVSIL_NORMAL]);
        const int h = std::max<LONG>(icon.cy, 32);
        parts.icon = RECT{r.left, r.top, r.right, r.top + h + 6};
        parts.label = RECT{r.left, r.top + h + 6, r.right, r.bottom};
        return parts;
    }
    if (View(hwnd) == LVS_REPORT && s.header && ColumnCount(s) > 0) {
        RECT h{};
        SendMessageW(s.header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&h));
        r.left = h.left - s.originX;
        r.right = h.right - s.originX;
    }
    r.left += indent * ImageSize(s.images[LVSIL_SMALL]).cx;
    const SIZE state = ImageSize(s.images[LVSIL_STATE]);
    parts.state = RECT{r.left, r.top, r.left + state.cx, r.bottom};
    const SIZE small = ImageSize(s.images[LVSIL_SMALL]);
    parts.icon = RECT{parts.state.right, r.top, parts.state.right + (small.cx ? small.cx + 2 : 0), r.bottom};
    parts.label = RECT{parts.icon.right, r.top, std::max(parts.icon.right, r.right), r.bottom};
    return parts;
}

int HitTest(HWND hwnd, ListState* s, LVHITTESTINFO& info, bool subItems)
{
    info.flags = 0;
    info.iItem = -1;
    info.iSubItem = 0;
    RECT client;
    GetClientRect(hwnd, &client);
    const RECT a = ItemArea(hwnd, *s);
    if (info.pt.y < a.top)
        info.flags |= LVHT_ABOVE;
    if (info.pt.y >= client.bottom)
        info.flags |= LVHT_BELOW;
    if (info.pt.x < client.left)
        info.flags |= LVHT_TOLEFT;
    if (info.pt.x >= client.right)
        info.flags |= LVHT_TORIGHT;
    if (info.flags)
        return -1;
    const int i = ItemAt(hwnd, *s, info.pt);
    if (i < 0) {
        info.flags = LVHT_NOWHERE;
        return -1;
    }
    info.iItem = i;
    const int indent = Virtual(hwnd) ? 0 : s->items[static_cast<size_t>(i)].indent;
    const Parts parts = PartsOf(hwnd, *s, i, indent);
    if (PtInRect(&parts.state, info.pt))
        info.flags = LVHT_ONITEMSTATEICON;
    else if (PtInRect(&parts.icon, info.pt))
        info.flags = LVHT_ONITEMICON;
    else if (PtInRect(&parts.label, info.pt))
        info.flags = LVHT_ONITEMLABEL;
    else
        info.flags = LVHT_NOWHERE;
    if (subItems && View(hwnd) == LVS_REPORT) {
        for (int c = 0; c < ColumnCount(*s); ++c) {
            RECT h{};
            SendMessageW(s->header, HDM_GETITEMRECT, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&h));
            if (info.pt.x >= h.left - s->originX && info.pt.x < h.right - s->originX) {
                info.iSubItem = s->columnSubItems[static_cast<size_t>(c)];
                if (info.iSubItem != 0)
                    info.flags = LVHT_ONITEMLABEL;
                break;
            }
        }
    }
    if (info.flags == LVHT_NOWHERE) {
        info.iItem = View(hwnd) == LVS_REPORT && (s->exStyle & LVS_EX_FULLROWSELECT) ? i : -1;
        if (info.iItem >= 0)
            info.flags = LVHT_ONITEMLABEL;
    }
    return info.iItem;
}

BOOL ItemRect(HWND hwnd, ListState* s, int i, RECT* inOut, int subItem)
{
    if (!inOut || !ValidIndex(hwnd, *s, i))
        return FALSE;
    const int code = inOut->left;
    const int indent = Virtual(hwnd) ? 0 : s->items[static_cast<size_t>(i)].indent;
    const Parts parts = PartsOf(hwnd, *s, i, indent);
    if (subItem > 0) {
        int column = -1;
        for (int c = 0; c < ColumnCount(*s); ++c)
            if (s->columnSubItems[static_cast<size_t>(c)] == subItem)
                column = c;
        if (column < 0 || View(hwnd) != LVS_REPORT)
            return FALSE;
        RECT h{};
        SendMessageW(s->header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&h));
        *inOut = RECT{h.left - s->originX, parts.bounds.top, h.right - s->originX, parts.bounds.bottom};
        if (code == LVIR_ICON)
            inOut->right = inOut->left + ImageSize(s->images[LVSIL_SMALL]).cx;
        return TRUE;
    }
    switch (code) {
    case LVIR_ICON:
        *inOut = parts.icon;
        return TRUE;
    case LVIR_LABEL:
        *inOut = parts.label;
        return TRUE;
    case LVIR_SELECTBOUNDS:
        *inOut = RECT{parts.icon.left, parts.bounds.top, parts.label.right, parts.bounds.bottom};
        return TRUE;
    case LVIR_BOUNDS:
        *inOut = parts.bounds;
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace list_view
