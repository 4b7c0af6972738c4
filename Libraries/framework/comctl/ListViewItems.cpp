// The list view's items, states, columns and label edits, and the
// notices that tell the parent of them.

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

// --------------------------------------------------------- item contents

// What an item shows, asked of the parent for callbacks and virtual items.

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

// --------------------------------------------------------------- notices

LRESULT NotifyItem(HWND hwnd, UINT code, int i, int subItem, UINT newState, UINT oldState, UINT changed, LPARAM lParam,
                   POINT at)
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

// --------------------------------------------------------------- columns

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

} // namespace list_view
