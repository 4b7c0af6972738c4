// The list view's mouse and keyboard handling and its window procedure.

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
    // The click is told when the button comes up, unless the press became a drag.
    s->pressing = true;
    s->pressRight = right;
    s->pressItem = i;
    s->pressAt = pt;
    s->editArmed = !right && wasCurrent && (hit.flags & LVHT_ONITEMLABEL) && (Style(hwnd) & LVS_EDITLABELS) &&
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
    NotifyItem(hwnd, s->pressRight ? LVN_BEGINRDRAG : LVN_BEGINDRAG, i, 0, 0, 0, 0, ParamOf(hwnd, *s, i), s->pressAt);
}

void OnButtonUp(HWND hwnd, ListState* s, UINT message, POINT pt)
{
    if (!s->pressing || s->pressRight != (message == WM_RBUTTONUP))
        return;
    s->pressing = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!StillHolds(hwnd, s))
        return;
    const int i = s->pressItem;
    if (s->editArmed)
        SetTimer(hwnd, kEditTimer, GetDoubleClickTime(), nullptr);
    NotifyActivate(hwnd, s->pressRight ? NM_RCLICK : NM_CLICK, i, 0, pt);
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
        if (!(Style(hwnd) & LVS_NOSORTHEADER) && h->iItem >= 0 && h->iItem < ColumnCount(*s))
            NotifyItem(hwnd, LVN_COLUMNCLICK, -1, s->columnSubItems[static_cast<size_t>(h->iItem)], 0, 0, 0, 0);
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
    case WM_RBUTTONUP:
        OnButtonUp(hwnd, s, message, pt);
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

} // namespace list_view

void RegisterListViewClass()
{
    static const bool registered = [] {
        RegisterStatefulClass(WC_LISTVIEWW, list_view::ListViewProc, CS_DBLCLKS);
        return true;
    }();
    (void)registered;
}
