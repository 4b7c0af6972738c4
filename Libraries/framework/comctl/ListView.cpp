#include "framework/comctl/ListView.h"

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

namespace {

using namespace control_keys;

constexpr int kTextBuffer = 260;       // the text a display request may fill
constexpr int kDefaultListColumn = 120; // list and small-icon views
constexpr int kEditTimer = 42;
constexpr int kWheelRows = 3;

struct ListCell {
    std::wstring text;
    bool textCallback = false;
    int image = -1;
};

struct ListItem {
    std::vector<ListCell> cells{1}; // cell 0 is the item's label
    int image = -1;
    UINT state = 0;
    LPARAM lParam = 0;
    int indent = 0;
    bool told = false; // the parent has heard of its deletion
};

struct ListState {
    std::vector<ListItem> items; // empty with LVS_OWNERDATA
    int virtualCount = 0;        // the item count with LVS_OWNERDATA
    std::set<int> virtualSelection;
    std::vector<int> columnSubItems; // column -> the sub-item it shows
    HWND header = nullptr;
    HWND editor = nullptr;
    int editItem = -1;
    HIMAGELIST images[3] = {}; // normal, small, state
    HIMAGELIST ownStateImages = nullptr;
    HFONT font = nullptr;
    mutable int textHeight = 0; // of the font, measured once per font
    DWORD exStyle = 0;
    UINT callbackMask = 0;
    COLORREF bkColor = 0;
    COLORREF textColor = 0;
    COLORREF textBkColor = CLR_NONE;
    int focus = -1;
    int mark = -1;
    int originX = 0; // pixels scrolled
    int originY = 0;
    SIZE iconSpacing{0, 0}; // 0: the default
    int listColumnWidth = kDefaultListColumn;
    int hintFrom = -1; // the range last announced by LVN_ODCACHEHINT
    int hintTo = -1;
    bool pressing = false;
    int pressItem = -1;
    POINT pressAt{};
    bool editArmed = false;

    ListState() = default;
    ListState(const ListState&) = delete;
    ListState& operator=(const ListState&) = delete;
    ~ListState()
    {
        if (ownStateImages)
            ImageList_Destroy(ownStateImages);
    }
};

ListState* StateOf(HWND hwnd) { return StateIn<ListState>(hwnd); }

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
DWORD View(HWND hwnd) { return Style(hwnd) & LVS_TYPEMASK; }
bool Virtual(HWND hwnd) { return Style(hwnd) & LVS_OWNERDATA; }

int Count(HWND hwnd, const ListState& s)
{
    return Virtual(hwnd) ? s.virtualCount : static_cast<int>(s.items.size());
}

bool ValidIndex(HWND hwnd, const ListState& s, int i) { return i >= 0 && i < Count(hwnd, s); }

// ---------------------------------------------------------------- geometry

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

// --------------------------------------------------------- item contents

// What an item shows, asked of the parent for callbacks and virtual items.
struct Shown {
    std::wstring text;
    int image = -1;
    UINT state = 0;
    LPARAM lParam = 0;
    int indent = 0;
};

UINT StoredState(HWND hwnd, const ListState& s, int i)
{
    if (!Virtual(hwnd))
        return s.items[static_cast<size_t>(i)].state;
    UINT state = s.virtualSelection.count(i) ? LVIS_SELECTED : 0u;
    if (i == s.focus)
        state |= LVIS_FOCUSED;
    return state;
}

// False when the parent destroyed the control while answering.
bool Ask(HWND hwnd, ListState* s, int i, int subItem, UINT mask, Shown& out)
{
    const bool isVirtual = Virtual(hwnd);
    const ListItem* item = isVirtual ? nullptr : &s->items[static_cast<size_t>(i)];
    const ListCell* cell = item && subItem < static_cast<int>(item->cells.size()) ? &item->cells[static_cast<size_t>(subItem)] : nullptr;
    out.state = StoredState(hwnd, *s, i);
    if (item) {
        out.lParam = item->lParam;
        out.indent = item->indent;
        out.image = subItem == 0 ? item->image : (cell ? cell->image : -1);
        if (cell && !cell->textCallback)
            out.text = cell->text;
    }
    UINT asked = 0;
    if (mask & LVIF_TEXT) {
        if (isVirtual || (cell && cell->textCallback))
            asked |= LVIF_TEXT;
    }
    if ((mask & LVIF_IMAGE) && (isVirtual || out.image == I_IMAGECALLBACK))
        asked |= LVIF_IMAGE;
    if ((mask & LVIF_PARAM) && isVirtual)
        asked |= LVIF_PARAM;
    if ((mask & LVIF_INDENT) && isVirtual)
        asked |= LVIF_INDENT;
    if ((mask & LVIF_STATE) && s->callbackMask)
        asked |= LVIF_STATE;
    if (!asked)
        return true;
    wchar_t buffer[kTextBuffer] = {};
    NMLVDISPINFOW info{};
    info.item.mask = asked;
    info.item.iItem = i;
    info.item.iSubItem = subItem;
    info.item.pszText = buffer;
    info.item.cchTextMax = kTextBuffer;
    info.item.stateMask = s->callbackMask;
    info.item.iImage = out.image;
    info.item.lParam = out.lParam;
    SendNotify(hwnd, LVN_GETDISPINFOW, &info.hdr);
    if (!StillHolds(hwnd, s))
        return false;
    if (asked & LVIF_TEXT) {
        out.text = TextFromAnswer(info.item.pszText, buffer, kTextBuffer);
    }
    if (asked & LVIF_IMAGE)
        out.image = info.item.iImage;
    if (asked & LVIF_PARAM)
        out.lParam = info.item.lParam;
    if (asked & LVIF_INDENT)
        out.indent = info.item.iIndent;
    if (asked & LVIF_STATE)
        out.state = (out.state & ~s->callbackMask) | (info.item.state & s->callbackMask);
    // LVIF_DI_SETITEM: the list keeps what it was told.
    if ((info.item.mask & LVIF_DI_SETITEM) && !isVirtual && ValidIndex(hwnd, *s, i)) {
        ListItem& kept = s->items[static_cast<size_t>(i)];
        if (subItem < static_cast<int>(kept.cells.size()) && (asked & LVIF_TEXT))
            kept.cells[static_cast<size_t>(subItem)] = ListCell{out.text, false, kept.cells[static_cast<size_t>(subItem)].image};
        if ((asked & LVIF_IMAGE) && subItem == 0)
            kept.image = out.image;
    }
    return true;
}

// ------------------------------------------------------------- notices

LRESULT NotifyItem(HWND hwnd, UINT code, int i, int subItem, UINT newState, UINT oldState, UINT changed, LPARAM lParam,
                   POINT at = POINT{})
{
    NMLISTVIEW n{};
    n.iItem = i;
    n.iSubItem = subItem;
    n.uNewState = newState;
    n.uOldState = oldState;
    n.uChanged = changed;
    n.ptAction = at;
    n.lParam = lParam;
    return SendNotify(hwnd, code, &n.hdr);
}

LRESULT NotifyActivate(HWND hwnd, UINT code, int i, int subItem, POINT at)
{
    NMITEMACTIVATE n{};
    n.iItem = i;
    n.iSubItem = subItem;
    n.ptAction = at;
    return SendNotify(hwnd, code, &n.hdr);
}

LPARAM ParamOf(HWND hwnd, const ListState& s, int i)
{
    return !Virtual(hwnd) && ValidIndex(hwnd, s, i) ? s.items[static_cast<size_t>(i)].lParam : 0;
}

void InvalidateItem(HWND hwnd, const ListState& s, int i)
{
    if (!ValidIndex(hwnd, s, i))
        return;
    RECT r = ItemBounds(hwnd, s, i);
    if (View(hwnd) == LVS_REPORT) {
        RECT client;
        GetClientRect(hwnd, &client);
        r.left = client.left;
        r.right = client.right;
    }
    InvalidateRect(hwnd, &r, TRUE);
}

// Changes the masked state bits of one item, asking the parent first.
// False when refused or when the control went away.
bool ChangeState(HWND hwnd, ListState*& s, int i, UINT state, UINT mask)
{
    const UINT old = StoredState(hwnd, *s, i);
    const UINT now = (old & ~mask) | (state & mask);
    if (now == old)
        return true;
    const LPARAM param = ParamOf(hwnd, *s, i);
    ListState* const before = s;
    if (NotifyItem(hwnd, LVN_ITEMCHANGING, i, 0, now, old, LVIF_STATE, param) || !StillHolds(hwnd, before))
        return false;
    if (!ValidIndex(hwnd, *s, i))
        return false;
    if (Virtual(hwnd)) {
        if (now & LVIS_SELECTED)
            s->virtualSelection.insert(i);
        else
            s->virtualSelection.erase(i);
    } else {
        s->items[static_cast<size_t>(i)].state = now;
    }
    if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
        s->focus = i;
    else if (!(now & LVIS_FOCUSED) && s->focus == i)
        s->focus = -1;
    InvalidateItem(hwnd, *s, i);
    NotifyItem(hwnd, LVN_ITEMCHANGED, i, 0, now, old, LVIF_STATE, param);
    return StillHolds(hwnd, before);
}

// Sets the state of one item or, with i = -1, of every item. In a virtual
// list a change of all items is one notice with item -1.
bool SetState(HWND hwnd, ListState*& s, int i, UINT state, UINT mask)
{
    if (i >= 0) {
        if (!ValidIndex(hwnd, *s, i))
            return false;
        // Only one item holds the focus; a single-selection list selects one.
        if ((mask & state & LVIS_FOCUSED) && s->focus >= 0 && s->focus != i)
            if (!ChangeState(hwnd, s, s->focus, 0, LVIS_FOCUSED))
                return false;
        if ((mask & state & LVIS_SELECTED) && (Style(hwnd) & LVS_SINGLESEL))
            for (int other = 0; other < Count(hwnd, *s); ++other) {
                if (other == i || !(StoredState(hwnd, *s, other) & LVIS_SELECTED))
                    continue;
                if (!ChangeState(hwnd, s, other, 0, LVIS_SELECTED))
                    return false;
            }
        return ChangeState(hwnd, s, i, state, mask);
    }
    if (Virtual(hwnd)) {
        ListState* const before = s;
        const UINT change = mask & (LVIS_SELECTED | LVIS_FOCUSED);
        if (change & LVIS_SELECTED) {
            s->virtualSelection.clear();
            if (state & LVIS_SELECTED)
                for (int k = 0; k < s->virtualCount; ++k)
                    s->virtualSelection.insert(s->virtualSelection.end(), k);
        }
        if ((change & LVIS_FOCUSED) && !(state & LVIS_FOCUSED))
            s->focus = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyItem(hwnd, LVN_ITEMCHANGED, -1, 0, state & mask, 0, LVIF_STATE, 0);
        return StillHolds(hwnd, before);
    }
    for (int k = 0; k < Count(hwnd, *s); ++k)
        if (!ChangeState(hwnd, s, k, state, mask) && !StillHolds(hwnd, s))
            return false;
    return true;
}

// ---------------------------------------------------------------- scrolling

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

// -------------------------------------------------------------- painting

struct Paint {
    HWND hwnd;
    ListState* s;
    HDC dc;
    bool focused;
    DWORD view;
};

LRESULT CustomDraw(Paint& p, DWORD stage, const RECT& r, int i, int subItem, UINT itemState, LPARAM param,
                   COLORREF& text, COLORREF& textBk)
{
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.dwDrawStage = stage;
    cd.nmcd.hdc = p.dc;
    cd.nmcd.rc = r;
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i < 0 ? 0 : i);
    cd.nmcd.uItemState = itemState;
    cd.nmcd.lItemlParam = param;
    cd.clrText = text;
    cd.clrTextBk = textBk;
    cd.iSubItem = subItem;
    const LRESULT answer = SendNotify(p.hwnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
    text = cd.clrText;
    textBk = cd.clrTextBk;
    return answer;
}

// The column's left and right in client coordinates, by display order.
RECT ColumnSpan(const Paint& p, int column, const RECT& row)
{
    RECT h{};
    SendMessageW(p.s->header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&h));
    return RECT{h.left - p.s->originX, row.top, h.right - p.s->originX, row.bottom};
}

UINT Justify(HWND header, int column)
{
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    const int j = item.fmt & HDF_JUSTIFYMASK;
    return j == HDF_CENTER ? DT_CENTER : j == HDF_RIGHT ? DT_RIGHT : DT_LEFT;
}

// The label with its images, in the small-icon, list and report layouts.
void DrawSmallLabel(Paint& p, RECT r, const Shown& shown, bool withImages, bool selected, COLORREF text, COLORREF textBk,
                    UINT justify)
{
    if (withImages) {
        const UINT stateIndex = (shown.state & LVIS_STATEIMAGEMASK) >> 12;
        HIMAGELIST state = p.s->images[LVSIL_STATE];
        const SIZE stateSize = ImageSize(state);
        if (state && stateSize.cx > 0) {
            if (stateIndex > 0)
                ImageList_Draw(state, static_cast<int>(stateIndex) - 1, p.dc, r.left, (r.top + r.bottom - stateSize.cy) / 2,
                               ILD_TRANSPARENT);
            r.left += stateSize.cx;
        }
        HIMAGELIST small = p.s->images[LVSIL_SMALL];
        const SIZE smallSize = ImageSize(small);
        if (small && smallSize.cx > 0) {
            if (shown.image >= 0)
                ImageList_Draw(small, shown.image, p.dc, r.left + 1, (r.top + r.bottom - smallSize.cy) / 2,
                               selected && p.focused ? ILD_SELECTED : ILD_TRANSPARENT);
            r.left += smallSize.cx + 2;
        }
    }
    RECT label{r.left, r.top, r.right, r.bottom};
    if (selected && !(p.s->exStyle & LVS_EX_FULLROWSELECT && p.view == LVS_REPORT)) {
        SIZE extent{};
        GetTextExtentPoint32W(p.dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &extent);
        RECT box{label.left, label.top, std::min<LONG>(label.right, label.left + extent.cx + 6), label.bottom};
        FillColor(p.dc, box, textBk);
    }
    SetTextColor(p.dc, text);
    label.left += 2;
    label.right -= 2;
    DrawTextW(p.dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &label,
              justify | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void DrawIconItem(Paint& p, const RECT& r, const Shown& shown, bool selected, COLORREF text, COLORREF textBk)
{
    HIMAGELIST large = p.s->images[LVSIL_NORMAL];
    const SIZE icon = ImageSize(large);
    if (large && shown.image >= 0)
        ImageList_Draw(large, shown.image, p.dc, (r.left + r.right - icon.cx) / 2, r.top + 4,
                       selected && p.focused ? ILD_SELECTED : ILD_TRANSPARENT);
    RECT label{r.left + 2, r.top + 6 + std::max<LONG>(icon.cy, 32), r.right - 2, r.bottom - 2};
    if (selected) {
        FillColor(p.dc, label, textBk);
    }
    SetTextColor(p.dc, text);
    DrawTextW(p.dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &label,
              DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// False when the control went away during a notice.
bool PaintItem(Paint& p, int i, bool notifyItems)
{
    HWND hwnd = p.hwnd;
    ListState* s = p.s;
    Shown shown;
    if (!Ask(hwnd, s, i, 0, LVIF_TEXT | LVIF_IMAGE | LVIF_STATE | LVIF_PARAM | LVIF_INDENT, shown))
        return false;
    const RECT bounds = ItemBounds(hwnd, *s, i);
    const bool selected = (shown.state & LVIS_SELECTED) && (p.focused || (Style(hwnd) & LVS_SHOWSELALWAYS));
    const UINT itemState = ((shown.state & LVIS_SELECTED) ? CDIS_SELECTED : 0u) |
                           ((shown.state & LVIS_FOCUSED) && p.focused ? CDIS_FOCUS : 0u);
    COLORREF text = selected ? GetSysColor(p.focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT) : s->textColor;
    COLORREF textBk = selected ? GetSysColor(p.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE)
                               : (s->textBkColor == CLR_NONE ? s->bkColor : s->textBkColor);
    LRESULT itemAnswer = CDRF_DODEFAULT;
    const int saved = SaveDC(p.dc);
    if (notifyItems) {
        itemAnswer = CustomDraw(p, CDDS_ITEMPREPAINT, bounds, i, 0, itemState, shown.lParam, text, textBk);
        if (!StillHolds(hwnd, s))
            return false;
    }
    if (!(itemAnswer & CDRF_SKIPDEFAULT)) {
        if (p.view == LVS_REPORT) {
            if (selected && (s->exStyle & LVS_EX_FULLROWSELECT)) {
                RECT row{bounds.left, bounds.top, bounds.right, bounds.bottom};
                FillColor(p.dc, row, textBk);
            }
            std::vector<int> order(static_cast<size_t>(ColumnCount(*s)));
            SendMessageW(s->header, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
            for (int column : order) {
                RECT cell = ColumnSpan(p, column, bounds);
                if (cell.right <= cell.left)
                    continue;
                const int subItem = s->columnSubItems[static_cast<size_t>(column)];
                Shown cellShown = shown;
                if (subItem != 0) {
                    cellShown = Shown{};
                    if (!Ask(hwnd, s, i, subItem, LVIF_TEXT | (s->exStyle & LVS_EX_SUBITEMIMAGES ? LVIF_IMAGE : 0u), cellShown))
                        return false;
                }
                COLORREF cellText = text, cellBk = textBk;
                LRESULT cellAnswer = CDRF_DODEFAULT;
                if (itemAnswer & CDRF_NOTIFYSUBITEMDRAW) {
                    cellAnswer = CustomDraw(p, CDDS_ITEMPREPAINT | CDDS_SUBITEM, cell, i, subItem, itemState,
                                            shown.lParam, cellText, cellBk);
                    if (!StillHolds(hwnd, s))
                        return false;
                }
                if (cellAnswer & CDRF_SKIPDEFAULT)
                    continue;
                if (cellBk != textBk || (!selected && cellBk != s->bkColor && cellBk != CLR_NONE)) {
                    FillColor(p.dc, cell, cellBk);
                }
                if (subItem == 0)
                    cell.left += shown.indent * ImageSize(s->images[LVSIL_SMALL]).cx;
                DrawSmallLabel(p, cell, cellShown, subItem == 0, selected && subItem == 0, cellText, cellBk,
                               Justify(s->header, column));
                if (cellAnswer & CDRF_NOTIFYPOSTPAINT) {
                    CustomDraw(p, CDDS_ITEMPOSTPAINT | CDDS_SUBITEM, cell, i, subItem, itemState, shown.lParam,
                               cellText, cellBk);
                    if (!StillHolds(hwnd, s))
                        return false;
                }
            }
            if (s->exStyle & LVS_EX_GRIDLINES) {
                RECT line{bounds.left, bounds.bottom - 1, bounds.right, bounds.bottom};
                FillRect(p.dc, &line, GetSysColorBrush(COLOR_BTNFACE));
            }
        } else if (p.view == LVS_ICON) {
            DrawIconItem(p, bounds, shown, selected, text, textBk);
        } else {
            DrawSmallLabel(p, bounds, shown, true, selected, text, textBk, DT_LEFT);
        }
        if ((shown.state & LVIS_FOCUSED) && p.focused)
            DrawFocusRect(p.dc, &bounds);
    }
    RestoreDC(p.dc, saved);
    if (itemAnswer & CDRF_NOTIFYPOSTPAINT) {
        CustomDraw(p, CDDS_ITEMPOSTPAINT, bounds, i, 0, itemState, shown.lParam, text, textBk);
        if (!StillHolds(hwnd, s))
            return false;
    }
    return true;
}

void PaintList(HWND hwnd, HDC dc, const RECT& update)
{
    ListState* s = StateOf(hwnd);
    Paint p{hwnd, s, dc, GetFocus() == hwnd, View(hwnd)};
    RECT client;
    GetClientRect(hwnd, &client);
    COLORREF text = s->textColor, textBk = s->bkColor;
    const LRESULT answer = CustomDraw(p, CDDS_PREPAINT, client, -1, 0, 0, 0, text, textBk);
    if (!StillHolds(hwnd, s) || (answer & CDRF_SKIPDEFAULT))
        return;
    if (s->bkColor != CLR_NONE) {
        FillColor(dc, update, s->bkColor);
    }
    HGDIOBJ oldFont = SelectObject(dc, ControlFontOr(s->font));
    SetBkMode(dc, TRANSPARENT);
    const auto [first, last] = VisibleRange(hwnd, *s);
    if (Virtual(hwnd) && last >= first && (first != s->hintFrom || last != s->hintTo)) {
        s->hintFrom = first;
        s->hintTo = last;
        NMLVCACHEHINT hint{};
        hint.iFrom = first;
        hint.iTo = last;
        SendNotify(hwnd, LVN_ODCACHEHINT, &hint.hdr);
        if (!StillHolds(hwnd, s))
            return;
    }
    const RECT area = ItemArea(hwnd, *s);
    RECT clip{};
    IntersectRect(&clip, &update, &area);
    for (int i = first; i <= last; ++i) {
        const RECT r = ItemBounds(hwnd, *s, i);
        RECT meet{};
        const RECT wide = View(hwnd) == LVS_REPORT ? RECT{client.left, r.top, client.right, r.bottom} : r;
        if (!IntersectRect(&meet, &wide, &clip))
            continue;
        if (!PaintItem(p, i, (answer & CDRF_NOTIFYITEMDRAW) != 0))
            return;
        if (!ValidIndex(hwnd, *s, i + 1))
            break; // the parent emptied the list while it answered
    }
    SelectObject(dc, oldFont);
    if (answer & CDRF_NOTIFYPOSTPAINT)
        CustomDraw(p, CDDS_POSTPAINT, client, -1, 0, 0, 0, text, textBk);
}

void OnPaint(HWND hwnd, WPARAM given)
{
    if (given) {
        RECT client;
        GetClientRect(hwnd, &client);
        PaintList(hwnd, reinterpret_cast<HDC>(given), client);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc)
        PaintList(hwnd, dc, ps.rcPaint);
    EndPaint(hwnd, &ps);
}

// -------------------------------------------------------------- hit tests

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
struct Parts {
    RECT state{}, icon{}, label{}, bounds{};
};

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

// ---------------------------------------------------------- item changes

void FillItem(HWND hwnd, ListState* s, LVITEMW& out)
{
    Shown shown;
    if (!Ask(hwnd, s, out.iItem, out.iSubItem, out.mask, shown))
        return;
    if (out.mask & LVIF_TEXT)
        CopyTextOut(shown.text, out.pszText, out.cchTextMax);
    if (out.mask & LVIF_IMAGE)
        out.iImage = shown.image;
    if (out.mask & LVIF_PARAM)
        out.lParam = shown.lParam;
    if (out.mask & LVIF_INDENT)
        out.iIndent = shown.indent;
    if (out.mask & LVIF_STATE)
        out.state = shown.state & out.stateMask;
}

ListCell CellFrom(const LVITEMW& in)
{
    ListCell cell;
    cell.textCallback = in.pszText == LPSTR_TEXTCALLBACKW;
    if (!cell.textCallback && in.pszText)
        cell.text = in.pszText;
    return cell;
}

int SortedPlace(HWND hwnd, const ListState& s, const std::wstring& text)
{
    const bool descending = Style(hwnd) & LVS_SORTDESCENDING;
    const auto at = std::find_if(s.items.begin(), s.items.end(), [&](const ListItem& item) {
        const int c = item.cells[0].text.compare(text);
        return descending ? c < 0 : c > 0;
    });
    return static_cast<int>(at - s.items.begin());
}

int InsertItem(HWND hwnd, ListState* s, const LVITEMW* in)
{
    if (!in || Virtual(hwnd) || in->iSubItem != 0)
        return -1;
    ListItem item;
    if (in->mask & LVIF_TEXT)
        item.cells[0] = CellFrom(*in);
    if (in->mask & LVIF_IMAGE)
        item.image = in->iImage;
    if (in->mask & LVIF_PARAM)
        item.lParam = in->lParam;
    if (in->mask & LVIF_INDENT)
        item.indent = in->iIndent;
    if (in->mask & LVIF_STATE)
        item.state = in->state & in->stateMask & ~(LVIS_FOCUSED | LVIS_SELECTED);
    if ((s->exStyle & LVS_EX_CHECKBOXES) && !(item.state & LVIS_STATEIMAGEMASK))
        item.state |= INDEXTOSTATEIMAGEMASK(1); // unchecked
    item.cells.resize(std::max<size_t>(1, s->columnSubItems.size()));
    int at = std::clamp(in->iItem, 0, static_cast<int>(s->items.size()));
    if (Style(hwnd) & (LVS_SORTASCENDING | LVS_SORTDESCENDING))
        at = SortedPlace(hwnd, *s, item.cells[0].text);
    s->items.insert(s->items.begin() + at, std::move(item));
    if (s->focus >= at)
        ++s->focus;
    if (s->mark >= at)
        ++s->mark;
    UpdateScrollBars(hwnd, *s);
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyItem(hwnd, LVN_INSERTITEM, at, 0, 0, 0, 0, s->items[static_cast<size_t>(at)].lParam);
    if (!StillHolds(hwnd, s))
        return at;
    if ((in->mask & LVIF_STATE) && (in->stateMask & (LVIS_FOCUSED | LVIS_SELECTED)))
        SetState(hwnd, s, at, in->state, in->stateMask & (LVIS_FOCUSED | LVIS_SELECTED));
    return at;
}

BOOL SetItem(HWND hwnd, ListState* s, const LVITEMW* in)
{
    if (!in || !ValidIndex(hwnd, *s, in->iItem))
        return FALSE;
    const int i = in->iItem;
    if (!Virtual(hwnd)) {
        ListItem& item = s->items[static_cast<size_t>(i)];
        if (in->iSubItem < 0)
            return FALSE;
        if (static_cast<size_t>(in->iSubItem) >= item.cells.size())
            item.cells.resize(static_cast<size_t>(in->iSubItem) + 1);
        ListCell& cell = item.cells[static_cast<size_t>(in->iSubItem)];
        UINT changed = 0;
        if (in->mask & LVIF_TEXT) {
            const ListCell now = CellFrom(*in);
            cell.text = now.text;
            cell.textCallback = now.textCallback;
            changed |= LVIF_TEXT;
        }
        if (in->mask & LVIF_IMAGE) {
            (in->iSubItem == 0 ? item.image : cell.image) = in->iImage;
            changed |= LVIF_IMAGE;
        }
        if (in->iSubItem == 0 && (in->mask & LVIF_PARAM)) {
            item.lParam = in->lParam;
            changed |= LVIF_PARAM;
        }
        if (in->iSubItem == 0 && (in->mask & LVIF_INDENT))
            item.indent = in->iIndent;
        if (changed) {
            InvalidateItem(hwnd, *s, i);
            NotifyItem(hwnd, LVN_ITEMCHANGED, i, in->iSubItem, 0, 0, changed, item.lParam);
            if (!StillHolds(hwnd, s))
                return TRUE;
        }
    }
    if ((in->mask & LVIF_STATE) && in->iSubItem == 0)
        return SetState(hwnd, s, i, in->state, in->stateMask) ? TRUE : FALSE;
    return TRUE;
}

void RemoveIndex(ListState& s, int i)
{
    if (s.focus == i)
        s.focus = -1;
    else if (s.focus > i)
        --s.focus;
    if (s.mark == i)
        s.mark = -1;
    else if (s.mark > i)
        --s.mark;
}

BOOL DeleteItem(HWND hwnd, ListState* s, int i)
{
    if (!ValidIndex(hwnd, *s, i))
        return FALSE;
    if (s->editor && s->editItem == i)
        SendMessageW(hwnd, LVM_CANCELEDITLABEL, 0, 0);
    if (!StillHolds(hwnd, s) || !ValidIndex(hwnd, *s, i))
        return FALSE;
    if (!Virtual(hwnd))
        s->items[static_cast<size_t>(i)].told = true; // told once, even if the parent destroys the list now
    NotifyItem(hwnd, LVN_DELETEITEM, i, 0, 0, 0, 0, ParamOf(hwnd, *s, i));
    if (!StillHolds(hwnd, s) || !ValidIndex(hwnd, *s, i))
        return FALSE;
    if (Virtual(hwnd)) {
        --s->virtualCount;
        std::set<int> moved;
        for (int k : s->virtualSelection)
            if (k != i)
                moved.insert(k > i ? k - 1 : k);
        s->virtualSelection = std::move(moved);
    } else {
        s->items.erase(s->items.begin() + i);
    }
    RemoveIndex(*s, i);
    ScrollTo(hwnd, *s, POINT{s->originX, s->originY});
    UpdateScrollBars(hwnd, *s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

BOOL DeleteAll(HWND hwnd, ListState* s)
{
    if (s->editor)
        SendMessageW(hwnd, LVM_CANCELEDITLABEL, 0, 0);
    const LRESULT quiet = NotifyItem(hwnd, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0, 0);
    if (!StillHolds(hwnd, s))
        return FALSE;
    if (!quiet && !Virtual(hwnd)) {
        // One notice per item, unless the parent asked not to hear them.
        for (int i = static_cast<int>(s->items.size()) - 1; i >= 0; --i) {
            if (i >= static_cast<int>(s->items.size()) || s->items[static_cast<size_t>(i)].told)
                continue;
            s->items[static_cast<size_t>(i)].told = true;
            NotifyItem(hwnd, LVN_DELETEITEM, i, 0, 0, 0, 0, s->items[static_cast<size_t>(i)].lParam);
            if (!StillHolds(hwnd, s))
                return FALSE;
        }
    }
    s->items.clear();
    s->virtualCount = 0;
    s->virtualSelection.clear();
    s->focus = s->mark = -1;
    s->originX = s->originY = 0;
    s->hintFrom = s->hintTo = -1;
    PlaceHeader(hwnd, *s);
    UpdateScrollBars(hwnd, *s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

void SetVirtualCount(HWND hwnd, ListState& s, int count)
{
    count = std::max(count, 0);
    s.virtualCount = count;
    s.virtualSelection.erase(s.virtualSelection.lower_bound(count), s.virtualSelection.end());
    if (s.focus >= count)
        s.focus = -1;
    if (s.mark >= count)
        s.mark = -1;
    s.hintFrom = s.hintTo = -1;
    const POINT origin = ClampOrigin(hwnd, s, POINT{s.originX, s.originY});
    s.originX = origin.x;
    s.originY = origin.y;
    UpdateScrollBars(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// LVM_SORTITEMS compares item data, LVM_SORTITEMSEX the items' indices
// before the sort; both keep equal items in their order.
BOOL Sort(HWND hwnd, ListState* s, PFNLVCOMPARE compare, LPARAM sortParam, bool byIndex)
{
    if (!compare || Virtual(hwnd))
        return FALSE;
    std::vector<int> order(s->items.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<ListItem> items = s->items; // the compare function may ask the list about its items
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const LPARAM x = byIndex ? a : items[static_cast<size_t>(a)].lParam;
        const LPARAM y = byIndex ? b : items[static_cast<size_t>(b)].lParam;
        return compare(x, y, sortParam) < 0;
    });
    if (!StillHolds(hwnd, s) || s->items.size() != items.size())
        return FALSE;
    std::vector<ListItem> sorted;
    sorted.reserve(items.size());
    int focus = -1, mark = -1;
    for (size_t k = 0; k < order.size(); ++k) {
        if (order[k] == s->focus)
            focus = static_cast<int>(k);
        if (order[k] == s->mark)
            mark = static_cast<int>(k);
        sorted.push_back(std::move(items[static_cast<size_t>(order[k])]));
    }
    s->items = std::move(sorted);
    s->focus = focus;
    s->mark = mark;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// -------------------------------------------------------------- columns

int InsertColumn(HWND hwnd, ListState* s, int at, const LVCOLUMNW* in)
{
    if (!in || !s->header)
        return -1;
    at = std::clamp(at, 0, ColumnCount(*s));
    HDITEMW item{};
    item.mask = HDI_FORMAT | HDI_WIDTH | HDI_TEXT;
    item.fmt = HDF_STRING | ((in->mask & LVCF_FMT) ? (in->fmt & LVCFMT_JUSTIFYMASK) : HDF_LEFT);
    item.cxy = (in->mask & LVCF_WIDTH) ? in->cx : 50;
    item.pszText = (in->mask & LVCF_TEXT) && in->pszText ? in->pszText : const_cast<wchar_t*>(L"");
    if (in->mask & LVCF_IMAGE) {
        item.mask |= HDI_IMAGE;
        item.iImage = in->iImage;
        item.fmt |= (in->fmt & LVCFMT_IMAGE) ? HDF_IMAGE : 0;
    }
    if (in->mask & LVCF_ORDER) {
        item.mask |= HDI_ORDER;
        item.iOrder = in->iOrder;
    }
    const int placed = static_cast<int>(SendMessageW(s->header, HDM_INSERTITEMW, static_cast<WPARAM>(at),
                                                     reinterpret_cast<LPARAM>(&item)));
    if (placed < 0)
        return -1;
    const int subItem = (in->mask & LVCF_SUBITEM) ? in->iSubItem : placed;
    s->columnSubItems.insert(s->columnSubItems.begin() + placed, subItem);
    for (ListItem& listItem : s->items)
        if (listItem.cells.size() <= static_cast<size_t>(subItem))
            listItem.cells.resize(static_cast<size_t>(subItem) + 1);
    PlaceHeader(hwnd, *s);
    UpdateScrollBars(hwnd, *s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return placed;
}

BOOL ColumnInfo(ListState* s, int column, LVCOLUMNW* io, bool set)
{
    if (!io || column < 0 || column >= ColumnCount(*s))
        return FALSE;
    HDITEMW item{};
    if (io->mask & LVCF_FMT)
        item.mask |= HDI_FORMAT;
    if (io->mask & LVCF_WIDTH)
        item.mask |= HDI_WIDTH;
    if (io->mask & LVCF_TEXT)
        item.mask |= HDI_TEXT;
    if (io->mask & LVCF_IMAGE)
        item.mask |= HDI_IMAGE;
    if (io->mask & LVCF_ORDER)
        item.mask |= HDI_ORDER;
    if (set) {
        item.fmt = HDF_STRING | (io->fmt & LVCFMT_JUSTIFYMASK) | ((io->fmt & LVCFMT_IMAGE) ? HDF_IMAGE : 0);
        item.cxy = io->cx;
        item.pszText = io->pszText;
        item.iImage = io->iImage;
        item.iOrder = io->iOrder;
        if (io->mask & LVCF_SUBITEM)
            s->columnSubItems[static_cast<size_t>(column)] = io->iSubItem;
        return static_cast<BOOL>(
            SendMessageW(s->header, HDM_SETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item)));
    }
    item.pszText = io->pszText;
    item.cchTextMax = io->cchTextMax;
    if (!SendMessageW(s->header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item)))
        return FALSE;
    io->fmt = (item.fmt & HDF_JUSTIFYMASK) | ((item.fmt & HDF_IMAGE) ? LVCFMT_IMAGE : 0);
    io->cx = item.cxy;
    io->iImage = item.iImage;
    io->iOrder = item.iOrder;
    if (io->mask & LVCF_SUBITEM)
        io->iSubItem = s->columnSubItems[static_cast<size_t>(column)];
    return TRUE;
}

int StringWidth(HWND hwnd, const ListState& s, const std::wstring& text) { return TextWidth(hwnd, s.font, text); }

int ColumnWidth(const ListState& s, int column)
{
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    if (!SendMessageW(s.header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item)))
        return 0;
    return item.cxy;
}

// Autosizing measures the stored items, or the visible ones of a virtual list.
BOOL SetColumnWidth(HWND hwnd, ListState* s, int column, int width)
{
    if (View(hwnd) == LVS_LIST) {
        if (width <= 0)
            return FALSE;
        s->listColumnWidth = width;
        UpdateScrollBars(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    if (column < 0 || column >= ColumnCount(*s))
        return FALSE;
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        const int subItem = s->columnSubItems[static_cast<size_t>(column)];
        int widest = 0;
        if (width == LVSCW_AUTOSIZE_USEHEADER) {
            wchar_t title[kTextBuffer] = {};
            HDITEMW item{};
            item.mask = HDI_TEXT;
            item.pszText = title;
            item.cchTextMax = kTextBuffer;
            SendMessageW(s->header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
            widest = StringWidth(hwnd, *s, title) + 16;
        }
        const auto [first, last] = Virtual(hwnd) ? VisibleRange(hwnd, *s) : std::pair<int, int>{0, Count(hwnd, *s) - 1};
        for (int i = first; i <= last; ++i) {
            Shown shown;
            if (!Ask(hwnd, s, i, subItem, LVIF_TEXT, shown))
                return FALSE;
            widest = std::max(widest, StringWidth(hwnd, *s, shown.text) + 12);
        }
        if (subItem == 0)
            widest += ImageSize(s->images[LVSIL_SMALL]).cx + ImageSize(s->images[LVSIL_STATE]).cx + 2;
        width = widest;
    }
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = std::max(width, 0);
    return static_cast<BOOL>(SendMessageW(s->header, HDM_SETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item)));
}

// ------------------------------------------------------------ label edit

HWND EditLabel(HWND hwnd, ListState* s, int i)
{
    if (s->editor)
        SendMessageW(hwnd, LVM_CANCELEDITLABEL, 0, 0);
    if (!ValidIndex(hwnd, *s, i))
        return nullptr;
    EnsureVisible(hwnd, *s, i, false);
    Shown shown;
    if (!Ask(hwnd, s, i, 0, LVIF_TEXT | LVIF_PARAM, shown))
        return nullptr;
    std::wstring text = shown.text;
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = i;
    info.item.pszText = text.data();
    info.item.cchTextMax = static_cast<int>(text.size()) + 1;
    info.item.lParam = shown.lParam;
    if (SendNotify(hwnd, LVN_BEGINLABELEDITW, &info.hdr) || !StillHolds(hwnd, s) || !ValidIndex(hwnd, *s, i))
        return nullptr; // refused
    RECT label{LVIR_LABEL, 0, 0, 0};
    ItemRect(hwnd, s, i, &label, 0);
    label.right = std::max<LONG>(label.right, label.left + 60);
    s->editItem = i;
    s->editor = OpenLabelEditor(hwnd, label, shown.text, ControlFontOr(s->font), 1);
    if (!s->editor)
        s->editItem = -1;
    return s->editor;
}

void EndLabelEdit(HWND hwnd, ListState* s, bool accept)
{
    HWND editor = s->editor;
    const int i = s->editItem;
    if (!editor)
        return;
    std::wstring text = LabelEditorText(editor);
    s->editor = nullptr;
    s->editItem = -1;
    CloseLabelEditor(editor);
    if (!StillHolds(hwnd, s) || !ValidIndex(hwnd, *s, i))
        return;
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = i;
    info.item.pszText = accept ? text.data() : nullptr;
    info.item.cchTextMax = static_cast<int>(text.size()) + 1;
    info.item.lParam = ParamOf(hwnd, *s, i);
    const LRESULT take = SendNotify(hwnd, LVN_ENDLABELEDITW, &info.hdr);
    if (!StillHolds(hwnd, s) || !accept || !take || Virtual(hwnd) || !ValidIndex(hwnd, *s, i))
        return;
    ListCell& cell = s->items[static_cast<size_t>(i)].cells[0];
    if (!cell.textCallback)
        cell.text = text;
    InvalidateItem(hwnd, *s, i);
}

// ----------------------------------------------------------------- input

// Selects the target as a click or a key does: alone, toggled with Ctrl,
// the range from the mark with Shift. False when the control went away.
bool SelectByUser(HWND hwnd, ListState*& s, int target, bool ctrl, bool shift)
{
    const bool single = Style(hwnd) & LVS_SINGLESEL;
    if (single)
        ctrl = shift = false;
    if (shift && s->mark >= 0) {
        const int low = std::min(s->mark, target), high = std::max(s->mark, target);
        for (int k = 0; k < Count(hwnd, *s); ++k) {
            const bool want = k >= low && k <= high;
            if (!ChangeState(hwnd, s, k, want ? LVIS_SELECTED : 0u, LVIS_SELECTED) && !StillHolds(hwnd, s))
                return false;
            if (!want && Virtual(hwnd) && k > high && s->virtualSelection.empty())
                break;
        }
    } else if (ctrl) {
        const UINT now = StoredState(hwnd, *s, target) & LVIS_SELECTED;
        if (!ChangeState(hwnd, s, target, now ? 0u : LVIS_SELECTED, LVIS_SELECTED) && !StillHolds(hwnd, s))
            return false;
        s->mark = target;
    } else {
        std::vector<int> selected;
        if (Virtual(hwnd))
            selected.assign(s->virtualSelection.begin(), s->virtualSelection.end());
        else
            for (int k = 0; k < Count(hwnd, *s); ++k)
                if (s->items[static_cast<size_t>(k)].state & LVIS_SELECTED)
                    selected.push_back(k);
        for (int k : selected)
            if (k != target && !ChangeState(hwnd, s, k, 0, LVIS_SELECTED) && !StillHolds(hwnd, s))
                return false;
        if (!ChangeState(hwnd, s, target, LVIS_SELECTED, LVIS_SELECTED) && !StillHolds(hwnd, s))
            return false;
        s->mark = target;
    }
    if (!SetState(hwnd, s, target, LVIS_FOCUSED, LVIS_FOCUSED) && !StillHolds(hwnd, s))
        return false;
    EnsureVisible(hwnd, *s, target, false);
    return true;
}

bool ToggleCheck(HWND hwnd, ListState*& s, int i)
{
    if (Virtual(hwnd))
        return true; // a virtual list's parent keeps the check state
    return ChangeState(hwnd, s, i, ToggledCheckState(s->items[static_cast<size_t>(i)].state), LVIS_STATEIMAGEMASK);
}

void OnButtonDown(HWND hwnd, ListState* s, UINT message, WPARAM keys, POINT pt)
{
    if (s->editor)
        EndLabelEdit(hwnd, s, true);
    if (!StillHolds(hwnd, s))
        return;
    SetFocus(hwnd);
    if (!StillHolds(hwnd, s))
        return;
    LVHITTESTINFO hit{pt, 0, -1, 0, 0};
    const int i = HitTest(hwnd, s, hit, false);
    const bool right = message == WM_RBUTTONDOWN;
    if (i < 0) {
        if (!(keys & (MK_CONTROL | MK_SHIFT)))
            if (!SetState(hwnd, s, -1, 0, LVIS_SELECTED))
                return;
        NotifyActivate(hwnd, right ? NM_RCLICK : NM_CLICK, -1, 0, pt);
        return;
    }
    if (!right && (hit.flags & LVHT_ONITEMSTATEICON) && (s->exStyle & LVS_EX_CHECKBOXES)) {
        ToggleCheck(hwnd, s, i);
        return;
    }
    const UINT before = StoredState(hwnd, *s, i);
    const bool wasCurrent = (before & LVIS_SELECTED) && (before & LVIS_FOCUSED);
    if (!(right && (before & LVIS_SELECTED)))
        if (!SelectByUser(hwnd, s, i, (keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0))
            return;
    if (right) {
        NotifyActivate(hwnd, NM_RCLICK, i, 0, pt);
        return;
    }
    s->pressing = true;
    s->pressItem = i;
    s->pressAt = pt;
    s->editArmed = wasCurrent && (hit.flags & LVHT_ONITEMLABEL) && (Style(hwnd) & LVS_EDITLABELS) &&
                   !(keys & (MK_CONTROL | MK_SHIFT));
    SetCapture(hwnd);
}

void OnMouseMove(HWND hwnd, ListState* s, POINT pt)
{
    if (!s->pressing)
        return;
    if (!BeyondDragDistance(s->pressAt, pt))
        return;
    const int i = s->pressItem;
    s->pressing = false;
    s->editArmed = false;
    if (GetCapture() == hwnd)
        ReleaseCapture(); // the parent's drag loop takes the mouse
    NotifyItem(hwnd, LVN_BEGINDRAG, i, 0, 0, 0, 0, ParamOf(hwnd, *s, i), s->pressAt);
}

void OnButtonUp(HWND hwnd, ListState* s, POINT pt)
{
    if (!s->pressing)
        return;
    s->pressing = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!StillHolds(hwnd, s))
        return;
    const int i = s->pressItem;
    if (s->editArmed)
        SetTimer(hwnd, kEditTimer, GetDoubleClickTime(), nullptr);
    NotifyActivate(hwnd, NM_CLICK, i, 0, pt);
}

void OnDoubleClick(HWND hwnd, ListState* s, POINT pt)
{
    KillTimer(hwnd, kEditTimer);
    s->editArmed = false;
    LVHITTESTINFO hit{pt, 0, -1, 0, 0};
    const int i = HitTest(hwnd, s, hit, true);
    if (i >= 0 && (hit.flags & LVHT_ONITEMSTATEICON) && (s->exStyle & LVS_EX_CHECKBOXES)) {
        ToggleCheck(hwnd, s, i);
        return;
    }
    NotifyActivate(hwnd, NM_DBLCLK, i, hit.iSubItem, pt);
    if (i >= 0 && StillHolds(hwnd, s))
        NotifyActivate(hwnd, LVN_ITEMACTIVATE, i, hit.iSubItem, pt);
}

// The item a navigation key leads to from an item; -1 in an empty list.
int KeyTarget(HWND hwnd, const ListState& s, int start, WPARAM key)
{
    const int n = Count(hwnd, s);
    if (n == 0)
        return -1;
    const int from = std::clamp(start, 0, n - 1);
    const RECT a = ItemArea(hwnd, s);
    const SIZE cell = CellSize(hwnd, s);
    const int per = PerLine(hwnd, s);
    const bool columnsAcross = View(hwnd) == LVS_ICON || View(hwnd) == LVS_SMALLICON;
    const int page = View(hwnd) == LVS_REPORT ? std::max<int>(1, (a.bottom - a.top) / std::max<int>(cell.cy, 1) - 1)
                                              : std::max(per, 1);
    int to = from;
    switch (key) {
    case kUp:
        to = from - (columnsAcross ? per : 1);
        break;
    case kDown:
        to = from + (columnsAcross ? per : 1);
        break;
    case kLeft:
        to = View(hwnd) == LVS_REPORT ? from : from - (columnsAcross ? 1 : per);
        break;
    case kRight:
        to = View(hwnd) == LVS_REPORT ? from : from + (columnsAcross ? 1 : per);
        break;
    case kPrior:
        to = from - page;
        break;
    case kNext:
        to = from + page;
        break;
    case kHome:
        to = 0;
        break;
    case kEnd:
        to = n - 1;
        break;
    default:
        return -1;
    }
    return std::clamp(to, 0, n - 1);
}

void OnKeyDown(HWND hwnd, ListState* s, WPARAM key)
{
    NMLVKEYDOWN n{};
    n.wVKey = static_cast<WORD>(key);
    SendNotify(hwnd, LVN_KEYDOWN, &n.hdr);
    if (!StillHolds(hwnd, s) || Count(hwnd, *s) == 0)
        return;
    const bool ctrl = GetKeyState(0x11) < 0, shift = GetKeyState(0x10) < 0;
    if (key == kSpace && s->focus >= 0) {
        if (s->exStyle & LVS_EX_CHECKBOXES)
            ToggleCheck(hwnd, s, s->focus);
        else
            SelectByUser(hwnd, s, s->focus, ctrl, false);
        return;
    }
    if (key == kF2 && s->focus >= 0 && (Style(hwnd) & LVS_EDITLABELS)) {
        EditLabel(hwnd, s, s->focus);
        return;
    }
    if (key == kA && ctrl && !(Style(hwnd) & LVS_SINGLESEL)) {
        SetState(hwnd, s, -1, LVIS_SELECTED, LVIS_SELECTED);
        return;
    }
    if (key == kReturn && s->focus >= 0) {
        NotifyActivate(hwnd, LVN_ITEMACTIVATE, s->focus, 0, POINT{});
        return;
    }
    const int target = KeyTarget(hwnd, *s, s->focus, key);
    if (target < 0)
        return;
    if (ctrl && !shift) {
        SetState(hwnd, s, target, LVIS_FOCUSED, LVIS_FOCUSED); // moves the focus only
        if (StillHolds(hwnd, s))
            EnsureVisible(hwnd, *s, target, false);
        return;
    }
    SelectByUser(hwnd, s, target, false, shift);
}

void OnScroll(HWND hwnd, ListState* s, bool vertical, WORD code)
{
    const RECT a = ItemArea(hwnd, *s);
    const SIZE cell = CellSize(hwnd, *s);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, vertical ? SB_VERT : SB_HORZ, &info);
    // The scroll bar counts rows (report, vertical) or columns (list).
    const bool rows = vertical && View(hwnd) == LVS_REPORT;
    const bool columns = !vertical && View(hwnd) == LVS_LIST;
    const int unit = rows ? cell.cy : columns ? cell.cx : 1;
    const int line = rows || columns ? 1 : (vertical ? std::max<int>(cell.cy / 2, 8) : 16);
    const int page = std::max<int>(1, static_cast<int>(info.nPage));
    int pos = info.nPos;
    switch (code) {
    case SB_LINEUP:
        pos -= line;
        break;
    case SB_LINEDOWN:
        pos += line;
        break;
    case SB_PAGEUP:
        pos -= page;
        break;
    case SB_PAGEDOWN:
        pos += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        pos = info.nTrackPos;
        break;
    case SB_TOP:
        pos = info.nMin;
        break;
    case SB_BOTTOM:
        pos = info.nMax;
        break;
    default:
        return;
    }
    (void)a;
    POINT origin{s->originX, s->originY};
    (vertical ? origin.y : origin.x) = pos * unit;
    ScrollTo(hwnd, *s, origin);
}

// Notices from the header go on to the list's parent; a column click
// becomes LVN_COLUMNCLICK.
LRESULT OnHeaderNotice(HWND hwnd, ListState* s, NMHDR* n)
{
    if (n->hwndFrom != s->header)
        return 0;
    if (n->code == HDN_BEGINDRAG && !(s->exStyle & LVS_EX_HEADERDRAGDROP))
        return TRUE; // columns move only when asked for
    HWND parent = GetParent(hwnd);
    const LRESULT answer = parent ? SendMessageW(parent, WM_NOTIFY, n->idFrom, reinterpret_cast<LPARAM>(n)) : 0;
    if (!StillHolds(hwnd, s))
        return answer;
    const auto* h = reinterpret_cast<const NMHEADERW*>(n);
    switch (n->code) {
    case HDN_ITEMCLICKW:
        if (!(Style(hwnd) & LVS_NOSORTHEADER))
            NotifyItem(hwnd, LVN_COLUMNCLICK, -1, s->columnSubItems.empty() ? 0 : s->columnSubItems[static_cast<size_t>(std::clamp(h->iItem, 0, ColumnCount(*s) - 1))], 0, 0, 0, 0);
        break;
    case HDN_ITEMCHANGEDW:
    case HDN_TRACKW:
        PlaceHeader(hwnd, *s);
        UpdateScrollBars(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        break;
    case HDN_DIVIDERDBLCLICKW:
        if (!answer)
            SetColumnWidth(hwnd, s, h->iItem, LVSCW_AUTOSIZE);
        break;
    default:
        break;
    }
    return answer;
}

void SetExtendedStyle(HWND hwnd, ListState& s, DWORD mask, DWORD style)
{
    if (!mask)
        mask = 0xFFFFFFFF;
    const DWORD old = s.exStyle;
    s.exStyle = (old & ~mask) | (style & mask);
    if ((s.exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES)) {
        if (!s.images[LVSIL_STATE]) {
            s.ownStateImages = CreateCheckBoxImages(16);
            s.images[LVSIL_STATE] = s.ownStateImages;
        }
        // Every item starts unchecked.
        for (ListItem& item : s.items)
            if (!(item.state & LVIS_STATEIMAGEMASK))
                item.state |= INDEXTOSTATEIMAGEMASK(1);
    }
    if ((s.exStyle ^ old) & LVS_EX_HEADERDRAGDROP && s.header) {
        const LONG headerStyle = GetWindowLongW(s.header, GWL_STYLE);
        SetWindowLongW(s.header, GWL_STYLE,
                       (s.exStyle & LVS_EX_HEADERDRAGDROP) ? headerStyle | static_cast<LONG>(HDS_DRAGDROP)
                                                           : headerStyle & ~static_cast<LONG>(HDS_DRAGDROP));
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

int NextItem(HWND hwnd, const ListState& s, int start, UINT flags)
{
    const int n = Count(hwnd, s);
    const UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
    if (flags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT)) {
        const WPARAM key = (flags & LVNI_ABOVE) ? kUp : (flags & LVNI_BELOW) ? kDown : (flags & LVNI_TOLEFT) ? kLeft : kRight;
        const int to = KeyTarget(hwnd, s, start, key);
        return to == start ? -1 : to;
    }
    if (Virtual(hwnd) && want == LVNI_SELECTED) {
        const auto at = s.virtualSelection.upper_bound(start);
        return at == s.virtualSelection.end() ? -1 : *at;
    }
    if (want == LVNI_FOCUSED)
        return s.focus > start ? s.focus : -1;
    for (int i = std::max(start + 1, 0); i < n; ++i)
        if ((StoredState(hwnd, s, i) & want) == want)
            return i;
    return -1;
}

LRESULT ListMessage(HWND hwnd, ListState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int index = static_cast<int>(wParam);
    switch (message) {
    case LVM_GETITEMCOUNT:
        return Count(hwnd, *s);
    case LVM_SETITEMCOUNT:
        if (Virtual(hwnd))
            SetVirtualCount(hwnd, *s, index);
        else
            s->items.reserve(static_cast<size_t>(std::max(index, 0)));
        return TRUE;
    case LVM_INSERTITEMW:
        return InsertItem(hwnd, s, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_DELETEITEM:
        return DeleteItem(hwnd, s, index);
    case LVM_DELETEALLITEMS:
        return DeleteAll(hwnd, s);
    case LVM_GETITEMW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        if (!item || !ValidIndex(hwnd, *s, item->iItem))
            return FALSE;
        FillItem(hwnd, s, *item);
        return TRUE;
    }
    case LVM_SETITEMW:
        return SetItem(hwnd, s, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMTEXTW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        if (!item || !ValidIndex(hwnd, *s, index) || !item->pszText || item->cchTextMax <= 0)
            return 0;
        item->iItem = index;
        item->mask = LVIF_TEXT;
        FillItem(hwnd, s, *item);
        return static_cast<LRESULT>(std::wcslen(item->pszText));
    }
    case LVM_SETITEMTEXTW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        if (!item)
            return FALSE;
        LVITEMW change = *item;
        change.iItem = index;
        change.mask = LVIF_TEXT;
        return SetItem(hwnd, s, &change);
    }
    case LVM_SETITEMSTATE: {
        const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        return item && SetState(hwnd, s, index, item->state, item->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETITEMSTATE:
        return ValidIndex(hwnd, *s, index) ? static_cast<LRESULT>(StoredState(hwnd, *s, index) & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM:
        return NextItem(hwnd, *s, index, static_cast<UINT>(lParam));
    case LVM_GETSELECTEDCOUNT:
        if (Virtual(hwnd))
            return static_cast<LRESULT>(s->virtualSelection.size());
        return std::count_if(s->items.begin(), s->items.end(), [](const ListItem& i) { return (i.state & LVIS_SELECTED) != 0; });
    case LVM_GETSELECTIONMARK:
        return s->mark;
    case LVM_SETSELECTIONMARK: {
        const int old = s->mark;
        s->mark = ValidIndex(hwnd, *s, static_cast<int>(lParam)) ? static_cast<int>(lParam) : -1;
        return old;
    }
    case LVM_GETCALLBACKMASK:
        return s->callbackMask;
    case LVM_SETCALLBACKMASK:
        s->callbackMask = static_cast<UINT>(wParam);
        return TRUE;
    case LVM_INSERTCOLUMNW:
        return InsertColumn(hwnd, s, index, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_DELETECOLUMN:
        if (index < 0 || index >= ColumnCount(*s) || !SendMessageW(s->header, HDM_DELETEITEM, wParam, 0))
            return FALSE;
        s->columnSubItems.erase(s->columnSubItems.begin() + index);
        PlaceHeader(hwnd, *s);
        UpdateScrollBars(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETCOLUMNW:
        return ColumnInfo(s, index, reinterpret_cast<LVCOLUMNW*>(lParam), false);
    case LVM_SETCOLUMNW:
        return ColumnInfo(s, index, reinterpret_cast<LVCOLUMNW*>(lParam), true);
    case LVM_GETCOLUMNWIDTH:
        return View(hwnd) == LVS_LIST ? s->listColumnWidth : ColumnWidth(*s, index);
    case LVM_SETCOLUMNWIDTH:
        return SetColumnWidth(hwnd, s, index, static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))));
    case LVM_GETCOLUMNORDERARRAY:
        return SendMessageW(s->header, HDM_GETORDERARRAY, wParam, lParam);
    case LVM_SETCOLUMNORDERARRAY: {
        const LRESULT done = SendMessageW(s->header, HDM_SETORDERARRAY, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return done;
    }
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(s->header);
    case LVM_SETIMAGELIST: {
        if (wParam > LVSIL_STATE)
            return 0;
        HIMAGELIST old = s->images[wParam];
        s->images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
        if (wParam == LVSIL_STATE && old == s->ownStateImages && s->ownStateImages) {
            ImageList_Destroy(s->ownStateImages);
            s->ownStateImages = nullptr;
            old = nullptr;
        }
        UpdateScrollBars(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
        return wParam <= LVSIL_STATE ? reinterpret_cast<LRESULT>(s->images[wParam]) : 0;
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        return info ? HitTest(hwnd, s, *info, message == LVM_SUBITEMHITTEST) : -1;
    }
    case LVM_GETITEMRECT:
        return ItemRect(hwnd, s, index, reinterpret_cast<RECT*>(lParam), 0);
    case LVM_GETSUBITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r)
            return FALSE;
        const int subItem = r->top;
        return ItemRect(hwnd, s, index, r, subItem);
    }
    case LVM_ENSUREVISIBLE:
        EnsureVisible(hwnd, *s, index, lParam != 0);
        return ValidIndex(hwnd, *s, index) ? TRUE : FALSE;
    case LVM_SCROLL: {
        POINT origin{s->originX + static_cast<int>(wParam), s->originY + static_cast<int>(lParam)};
        if (View(hwnd) == LVS_REPORT) {
            // Rounded to whole rows, away from zero, as a report view scrolls by rows.
            const int h = std::max<int>(RowHeight(hwnd, *s), 1);
            const int dy = static_cast<int>(lParam);
            origin.y = s->originY + (dy >= 0 ? (dy + h - 1) / h : -((-dy + h - 1) / h)) * h;
        }
        ScrollTo(hwnd, *s, origin);
        return TRUE;
    }
    case LVM_GETTOPINDEX:
        return View(hwnd) == LVS_REPORT || View(hwnd) == LVS_LIST ? VisibleRange(hwnd, *s).first : 0;
    case LVM_GETCOUNTPERPAGE: {
        const RECT a = ItemArea(hwnd, *s);
        const SIZE cell = CellSize(hwnd, *s);
        if (View(hwnd) == LVS_REPORT)
            return (a.bottom - a.top) / std::max<int>(cell.cy, 1);
        if (View(hwnd) == LVS_LIST)
            return PerLine(hwnd, *s) * std::max<int>(1, (a.right - a.left) / std::max<int>(cell.cx, 1));
        return Count(hwnd, *s);
    }
    case LVM_GETORIGIN: {
        auto* pt = reinterpret_cast<POINT*>(lParam);
        if (!pt)
            return FALSE;
        // The origin is given in every view; list and report views answer
        // FALSE as their items have no free positions.
        *pt = POINT{s->originX, s->originY};
        return View(hwnd) == LVS_ICON || View(hwnd) == LVS_SMALLICON ? TRUE : FALSE;
    }
    case LVM_GETITEMSPACING: {
        const SIZE cell = wParam ? SIZE{s->listColumnWidth, RowHeight(hwnd, *s)} : IconCell(hwnd, *s);
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(cell.cx), static_cast<WORD>(cell.cy)));
    }
    case LVM_SETICONSPACING: {
        const SIZE old = IconCell(hwnd, *s);
        const int cx = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        const int cy = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
        s->iconSpacing = cx < 0 || cy < 0 ? SIZE{0, 0} : SIZE{cx, cy};
        UpdateScrollBars(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(old.cx), static_cast<WORD>(old.cy)));
    }
    case LVM_GETVIEWRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r)
            return FALSE;
        const SIZE content = ContentSize(hwnd, *s);
        const RECT a = ItemArea(hwnd, *s);
        *r = RECT{a.left - s->originX, a.top - s->originY, a.left - s->originX + content.cx, a.top - s->originY + content.cy};
        return TRUE;
    }
    case LVM_REDRAWITEMS:
        for (int i = std::max(index, 0); i <= static_cast<int>(lParam) && ValidIndex(hwnd, *s, i); ++i)
            InvalidateItem(hwnd, *s, i);
        return TRUE;
    case LVM_UPDATE:
        InvalidateItem(hwnd, *s, index);
        return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = s->exStyle;
        SetExtendedStyle(hwnd, *s, static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
        return static_cast<LRESULT>(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return static_cast<LRESULT>(s->exStyle);
    case LVM_SETBKCOLOR:
        s->bkColor = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETBKCOLOR:
        return static_cast<LRESULT>(s->bkColor);
    case LVM_SETTEXTCOLOR:
        s->textColor = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(s->textColor);
    case LVM_SETTEXTBKCOLOR:
        s->textBkColor = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        return static_cast<LRESULT>(s->textBkColor);
    case LVM_SETOUTLINECOLOR:
        return 0; // the outline of the tile views is not drawn
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX:
        return Sort(hwnd, s, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam), message == LVM_SORTITEMSEX);
    case LVM_GETSTRINGWIDTHW:
        return lParam ? StringWidth(hwnd, *s, reinterpret_cast<LPCWSTR>(lParam)) : 0;
    case LVM_EDITLABELW:
        return reinterpret_cast<LRESULT>(EditLabel(hwnd, s, index));
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(s->editor);
    case LVM_CANCELEDITLABEL:
        EndLabelEdit(hwnd, s, false);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void Create(HWND hwnd, ListState& s)
{
    s.bkColor = GetSysColor(COLOR_WINDOW);
    s.textColor = GetSysColor(COLOR_WINDOWTEXT);
    const DWORD headerStyle = WS_CHILD | HDS_HORZ | ((Style(hwnd) & LVS_NOSORTHEADER) ? 0u : HDS_BUTTONS);
    RegisterHeaderClass();
    s.header = CreateWindowExW(0, WC_HEADERW, L"", headerStyle, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
    PlaceHeader(hwnd, s);
    UpdateScrollBars(hwnd, s);
}

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListState* s = StateOf(hwnd);
    if (ManageState<ListState>(hwnd, message) || !s)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_CREATE:
        Create(hwnd, *s);
        return 0;
    case WM_DESTROY:
        if (s->editor)
            EndLabelEdit(hwnd, s, false);
        if (StillHolds(hwnd, s) && !Virtual(hwnd) && !s->items.empty())
            DeleteAll(hwnd, s);
        return 0;
    case WM_SIZE:
        PlaceHeader(hwnd, *s);
        ScrollTo(hwnd, *s, POINT{s->originX, s->originY});
        UpdateScrollBars(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_STYLECHANGED:
        PlaceHeader(hwnd, *s);
        s->originX = s->originY = 0;
        UpdateScrollBars(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        s->textHeight = 0;
        SendMessageW(s->header, WM_SETFONT, wParam, lParam);
        PlaceHeader(hwnd, *s);
        UpdateScrollBars(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        OnPaint(hwnd, wParam);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        if (s->focus >= 0)
            InvalidateItem(hwnd, *s, s->focus);
        InvalidateRect(hwnd, nullptr, FALSE);
        NMHDR n{};
        SendNotify(hwnd, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &n);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        OnButtonDown(hwnd, s, message, wParam, pt);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, s, pt);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(hwnd, s, pt);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(hwnd, s, pt);
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            s->pressing = false;
        return 0;
    case WM_TIMER:
        if (wParam == kEditTimer) {
            KillTimer(hwnd, kEditTimer);
            if (s->editArmed && s->focus >= 0) {
                s->editArmed = false;
                EditLabel(hwnd, s, s->focus);
            }
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        OnKeyDown(hwnd, s, wParam);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        OnScroll(hwnd, s, message == WM_VSCROLL, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL: {
        const int notches = static_cast<SHORT>(HIWORD(wParam)) / 120;
        const int step = View(hwnd) == LVS_REPORT ? RowHeight(hwnd, *s) : CellSize(hwnd, *s).cy;
        if (View(hwnd) == LVS_LIST)
            ScrollTo(hwnd, *s, POINT{s->originX - notches * s->listColumnWidth, s->originY});
        else
            ScrollTo(hwnd, *s, POINT{s->originX, s->originY - notches * kWheelRows * step});
        return 0;
    }
    case WM_NOTIFY:
        return OnHeaderNotice(hwnd, s, reinterpret_cast<NMHDR*>(lParam));
    case kLabelEditEnded:
        if (reinterpret_cast<HWND>(lParam) == s->editor)
            EndLabelEdit(hwnd, s, wParam != 0);
        return 0;
    default:
        return ListMessage(hwnd, s, message, wParam, lParam);
    }
}

} // namespace

void RegisterListViewClass()
{
    static const bool registered = [] {
        RegisterStatefulClass(WC_LISTVIEWW, ListViewProc, CS_DBLCLKS);
        return true;
    }();
    (void)registered;
}
