#include "framework/comctl/Header.h"


#include "framework/comctl/CommonControlSupport.h"
#include "framework/comctl/ImageList.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/Cursors.h"
#include "framework/user/Messaging.h"
#include "framework/user/Metrics.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kDividerSlop = 4;   // pixels either side of a divider that grab it
constexpr int kTextMargin = 6;

struct HeaderItem {
    int width = 50;
    std::wstring text;
    int fmt = HDF_LEFT | HDF_STRING;
    LPARAM lParam = 0;
    int image = -1;
    HBITMAP bitmap = nullptr;
};

enum class Mouse { None, Press, Track, Drag };

struct HeaderState {
    std::vector<HeaderItem> items;
    std::vector<int> order; // display position -> item index
    HIMAGELIST images = nullptr;
    HFONT font = nullptr;
    Mouse mouse = Mouse::None;
    int item = -1;     // the item pressed, tracked or dragged
    int startX = 0;    // where the press began
    int startWidth = 0;
    int dragX = 0;     // the pointer while dragging
};

HeaderState* StateOf(HWND hwnd) { return StateIn<HeaderState>(hwnd); }

int Count(const HeaderState& s) { return static_cast<int>(s.items.size()); }

RECT ItemRect(HWND hwnd, const HeaderState& s, int index)
{
    RECT client;
    GetClientRect(hwnd, &client);
    int x = 0;
    for (int i : s.order) {
        const int w = std::max(s.items[static_cast<size_t>(i)].width, 0);
        if (i == index)
            return RECT{x, 0, x + w, client.bottom};
        x += w;
    }
    return RECT{};
}

int PositionOf(const HeaderState& s, int index)
{
    const auto at = std::find(s.order.begin(), s.order.end(), index);
    return at == s.order.end() ? -1 : static_cast<int>(at - s.order.begin());
}

// Dividers are found right to left so that a zero-width item's divider
// wins over its left neighbour's: it can still be widened again.
HDHITTESTINFO HitTest(HWND hwnd, const HeaderState& s, POINT pt)
{
    HDHITTESTINFO info{pt, 0, -1};
    RECT client;
    GetClientRect(hwnd, &client);
    if (pt.y < 0)
        info.flags |= HHT_ABOVE;
    if (pt.y >= client.bottom)
        info.flags |= HHT_BELOW;
    if (pt.x < 0)
        info.flags |= HHT_TOLEFT;
    if (info.flags)
        return info;
    for (int pos = Count(s) - 1; pos >= 0; --pos) {
        const int index = s.order[static_cast<size_t>(pos)];
        const RECT r = ItemRect(hwnd, s, index);
        if (std::abs(pt.x - r.right) <= kDividerSlop) {
            info.flags = r.right == r.left ? HHT_ONDIVOPEN : HHT_ONDIVIDER;
            info.iItem = index;
            return info;
        }
    }
    for (int index = 0; index < Count(s); ++index) {
        const RECT r = ItemRect(hwnd, s, index);
        if (pt.x >= r.left && pt.x < r.right) {
            info.flags = HHT_ONHEADER;
            info.iItem = index;
            return info;
        }
    }
    info.flags = HHT_NOWHERE;
    if (Count(s) > 0 && pt.x >= ItemRect(hwnd, s, s.order.back()).right)
        info.flags = HHT_TORIGHT;
    return info;
}

void FillItem(const HeaderItem& item, HDITEMW& out)
{
    if (out.mask & HDI_WIDTH)
        out.cxy = item.width;
    if (out.mask & HDI_TEXT)
        CopyTextOut(item.text, out.pszText, out.cchTextMax);
    if (out.mask & HDI_FORMAT)
        out.fmt = item.fmt;
    if (out.mask & HDI_LPARAM)
        out.lParam = item.lParam;
    if (out.mask & HDI_IMAGE)
        out.iImage = item.image;
    if (out.mask & HDI_BITMAP)
        out.hbm = item.bitmap;
}

void ApplyItem(const HDITEMW& in, HeaderItem& item)
{
    if (in.mask & HDI_WIDTH)
        item.width = std::max(in.cxy, 0);
    if (in.mask & HDI_TEXT)
        item.text = in.pszText ? in.pszText : L"";
    if (in.mask & HDI_FORMAT)
        item.fmt = in.fmt;
    if (in.mask & HDI_LPARAM)
        item.lParam = in.lParam;
    if (in.mask & HDI_IMAGE)
        item.image = in.iImage;
    if (in.mask & HDI_BITMAP)
        item.bitmap = in.hbm;
}

LRESULT Notify(HWND hwnd, UINT code, int index, HDITEMW* item)
{
    NMHEADERW n{};
    n.iItem = index;
    n.iButton = 0;
    n.pitem = item;
    return SendNotify(hwnd, code, &n.hdr);
}

// Moves an item to another display position.
void MoveToPosition(HeaderState& s, int index, int position)
{
    const int from = PositionOf(s, index);
    if (from < 0)
        return;
    position = std::clamp(position, 0, Count(s) - 1);
    s.order.erase(s.order.begin() + from);
    s.order.insert(s.order.begin() + position, index);
}

// HDM_SETITEM and the end of a divider drag: the parent may refuse the
// change (HDN_ITEMCHANGING); false then, or when the header went away.
bool ChangeItem(HWND hwnd, HeaderState* s, int index, const HDITEMW& change)
{
    HDITEMW asked = change;
    if (Notify(hwnd, HDN_ITEMCHANGINGW, index, &asked))
        return false;
    if (!StillHolds(hwnd, s) || index >= Count(*s))
        return false;
    ApplyItem(change, s->items[static_cast<size_t>(index)]);
    if ((change.mask & HDI_ORDER) && change.iOrder >= 0)
        MoveToPosition(*s, index, change.iOrder);
    InvalidateRect(hwnd, nullptr, TRUE);
    HDITEMW told = change;
    Notify(hwnd, HDN_ITEMCHANGEDW, index, &told);
    return true;
}

int InsertItem(HWND hwnd, HeaderState& s, int index, const HDITEMW* in)
{
    if (!in)
        return -1;
    index = std::clamp(index, 0, Count(s));
    HeaderItem item;
    ApplyItem(*in, item);
    s.items.insert(s.items.begin() + index, item);
    for (int& i : s.order)
        if (i >= index)
            ++i;
    const int position = (in->mask & HDI_ORDER) && in->iOrder >= 0 ? std::min(in->iOrder, Count(s) - 1) : index;
    s.order.insert(s.order.begin() + std::min(position, static_cast<int>(s.order.size())), index);
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

bool DeleteItem(HWND hwnd, HeaderState& s, int index)
{
    if (index < 0 || index >= Count(s))
        return false;
    s.items.erase(s.items.begin() + index);
    s.order.erase(std::find(s.order.begin(), s.order.end(), index));
    for (int& i : s.order)
        if (i > index)
            --i;
    InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

int HeaderHeight(HWND hwnd, const HeaderState& s) { return FontHeight(hwnd, s.font) + 8; }

void DrawSortMark(HDC dc, const RECT& r, bool up)
{
    const int cx = r.right - kTextMargin - 4;
    const int cy = (r.top + r.bottom) / 2;
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (int row = 0; row < 4; ++row) {
        const int y = up ? cy - 2 + row : cy + 1 - row;
        MoveToEx(dc, cx - row, y, nullptr);
        LineTo(dc, cx + row + 1, y);
    }
    SelectObject(dc, oldPen);
}

void DrawBitmap(HDC dc, HBITMAP bitmap, int x, const RECT& r)
{
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof info, &info))
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    const int h = std::min<int>(info.bmHeight, r.bottom - r.top);
    BitBlt(dc, x, r.top + (r.bottom - r.top - h) / 2, info.bmWidth, h, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

void DrawItem(HWND hwnd, HeaderState& s, HDC dc, int index, RECT r, bool pressed)
{
    const HeaderItem& item = s.items[static_cast<size_t>(index)];
    if (item.fmt & HDF_OWNERDRAW) {
        DRAWITEMSTRUCT draw{ODT_HEADER, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(index), ODA_DRAWENTIRE,
                            pressed ? ODS_SELECTED : 0u, hwnd, dc, r, static_cast<ULONG_PTR>(item.lParam)};
        const int saved = SaveDC(dc);
        if (HWND parent = GetParent(hwnd))
            SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        RestoreDC(dc, saved);
        return;
    }
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (GetWindowLongW(hwnd, GWL_STYLE) & HDS_FLAT) {
        RECT line{r.right - 1, r.top + 2, r.right, r.bottom - 2};
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }
    RECT inner{r.left + kTextMargin, r.top, r.right - kTextMargin, r.bottom};
    if (pressed)
        OffsetRect(&inner, 1, 1);
    if (item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) {
        DrawSortMark(dc, r, (item.fmt & HDF_SORTUP) != 0);
        inner.right -= 12;
    }
    int cx = 0, cy = 0;
    const bool image = (item.fmt & HDF_IMAGE) && s.images && item.image >= 0 &&
                       ImageList_GetIconSize(s.images, &cx, &cy);
    const bool onRight = (item.fmt & HDF_BITMAP_ON_RIGHT) != 0;
    if (image) {
        const int x = onRight ? inner.right - cx : inner.left;
        ImageList_Draw(s.images, item.image, dc, x, (r.top + r.bottom - cy) / 2, ILD_TRANSPARENT);
        if (onRight)
            inner.right -= cx + 2;
        else
            inner.left += cx + 2;
    } else if ((item.fmt & HDF_BITMAP) && item.bitmap) {
        BITMAP info{};
        GetObjectW(item.bitmap, sizeof info, &info);
        DrawBitmap(dc, item.bitmap, onRight ? inner.right - info.bmWidth : inner.left, r);
        if (onRight)
            inner.right -= info.bmWidth + 2;
        else
            inner.left += info.bmWidth + 2;
    }
    if ((item.fmt & HDF_STRING) || !(item.fmt & (HDF_BITMAP | HDF_IMAGE))) {
        const UINT justify = (item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER  ? DT_CENTER
                             : (item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT
                                                                          : DT_LEFT;
        SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawTextW(dc, item.text.c_str(), -1, &inner, justify | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HeaderState* s = StateOf(hwnd);
    if (!dc || !s) {
        if (dc)
            EndPaint(hwnd, &ps);
        return;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, ControlFontOr(s->font));
    SetBkMode(dc, TRANSPARENT);
    const std::vector<int> order = s->order; // an owner-drawing parent may change the items
    for (int index : order) {
        if (!StillHolds(hwnd, s) || index >= Count(*s))
            break;
        const RECT r = ItemRect(hwnd, *s, index);
        if (r.right > r.left && r.left < ps.rcPaint.right && r.right > ps.rcPaint.left)
            DrawItem(hwnd, *s, dc, index, r, s->mouse == Mouse::Press && s->item == index);
    }
    if (StillHolds(hwnd, s) && s->mouse == Mouse::Drag) {
        // The dragged item follows the pointer; the line shows where it lands.
        RECT moving = ItemRect(hwnd, *s, s->item);
        OffsetRect(&moving, s->dragX - s->startX, 0);
        DrawItem(hwnd, *s, dc, s->item, moving, true);
    }
    if (StillHolds(hwnd, s))
        SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

// The display position an item dragged to x lands on.
int DropPosition(HWND hwnd, const HeaderState& s, int x)
{
    for (int pos = 0; pos < Count(s); ++pos) {
        const RECT r = ItemRect(hwnd, s, s.order[static_cast<size_t>(pos)]);
        if (x < (r.left + r.right) / 2)
            return pos;
    }
    return Count(s) - 1;
}

void EndMouse(HWND hwnd, HeaderState& s)
{
    s.mouse = Mouse::None;
    s.item = -1;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    InvalidateRect(hwnd, nullptr, TRUE);
}

void OnButtonDown(HWND hwnd, HeaderState* s, POINT pt)
{
    const HDHITTESTINFO hit = HitTest(hwnd, *s, pt);
    if (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = s->items[static_cast<size_t>(hit.iItem)].width;
        if (Notify(hwnd, HDN_BEGINTRACKW, hit.iItem, &item) || !StillHolds(hwnd, s))
            return; // refused
        s->mouse = Mouse::Track;
        s->item = hit.iItem;
        s->startX = pt.x;
        s->startWidth = item.cxy;
        SetCapture(hwnd);
        return;
    }
    if ((hit.flags & HHT_ONHEADER) &&
        (GetWindowLongW(hwnd, GWL_STYLE) & (HDS_BUTTONS | HDS_DRAGDROP))) {
        s->mouse = Mouse::Press;
        s->item = hit.iItem;
        s->startX = pt.x;
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

void OnMouseMove(HWND hwnd, HeaderState* s, POINT pt)
{
    switch (s->mouse) {
    case Mouse::Track: {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = std::max(0, s->startWidth + pt.x - s->startX);
        const int index = s->item;
        if (Notify(hwnd, HDN_TRACKW, index, &item)) {
            if (StillHolds(hwnd, s))
                EndMouse(hwnd, *s);
            return;
        }
        if (StillHolds(hwnd, s) && (GetWindowLongW(hwnd, GWL_STYLE) & HDS_FULLDRAG))
            ChangeItem(hwnd, s, index, item);
        return;
    }
    case Mouse::Press:
        if ((GetWindowLongW(hwnd, GWL_STYLE) & HDS_DRAGDROP) && BeyondDragDistance(POINT{s->startX, pt.y}, pt)) {
            const int index = s->item;
            if (Notify(hwnd, HDN_BEGINDRAG, index, nullptr)) {
                if (StillHolds(hwnd, s))
                    s->mouse = Mouse::Press; // refused: stays a press
                return;
            }
            if (!StillHolds(hwnd, s))
                return;
            s->mouse = Mouse::Drag;
            s->dragX = pt.x;
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return;
    case Mouse::Drag:
        s->dragX = pt.x;
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    case Mouse::None:
        return;
    }
}

void OnButtonUp(HWND hwnd, HeaderState* s, POINT pt)
{
    const Mouse mouse = s->mouse;
    const int index = s->item;
    EndMouse(hwnd, *s);
    switch (mouse) {
    case Mouse::Track: {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = std::max(0, s->startWidth + pt.x - s->startX);
        if (Notify(hwnd, HDN_ENDTRACKW, index, &item) || !StillHolds(hwnd, s))
            return;
        if (item.cxy != s->items[static_cast<size_t>(index)].width)
            ChangeItem(hwnd, s, index, item);
        return;
    }
    case Mouse::Press: {
        const HDHITTESTINFO hit = HitTest(hwnd, *s, pt);
        if ((hit.flags & HHT_ONHEADER) && hit.iItem == index)
            Notify(hwnd, HDN_ITEMCLICKW, index, nullptr);
        return;
    }
    case Mouse::Drag: {
        HDITEMW item{};
        item.mask = HDI_ORDER;
        item.iOrder = DropPosition(hwnd, *s, s->dragX);
        // The parent may refuse the new place or change it.
        if (Notify(hwnd, HDN_ENDDRAG, index, &item) || !StillHolds(hwnd, s) || index >= Count(*s))
            return;
        MoveToPosition(*s, index, item.iOrder);
        InvalidateRect(hwnd, nullptr, TRUE);
        if (HWND parent = GetParent(hwnd))
            InvalidateRect(parent, nullptr, FALSE); // a list shows its columns in the new order
        return;
    }
    case Mouse::None:
        return;
    }
}

void OnDoubleClick(HWND hwnd, HeaderState* s, POINT pt)
{
    const HDHITTESTINFO hit = HitTest(hwnd, *s, pt);
    if (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN))
        Notify(hwnd, HDN_DIVIDERDBLCLICKW, hit.iItem, nullptr);
    else if (hit.flags & HHT_ONHEADER)
        Notify(hwnd, HDN_ITEMDBLCLICKW, hit.iItem, nullptr);
}

LRESULT HeaderMessage(HWND hwnd, HeaderState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int index = static_cast<int>(wParam);
    const bool valid = index >= 0 && index < Count(*s);
    switch (message) {
    case HDM_GETITEMCOUNT:
        return Count(*s);
    case HDM_INSERTITEMW:
        return InsertItem(hwnd, *s, index, reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_DELETEITEM:
        return DeleteItem(hwnd, *s, index) ? TRUE : FALSE;
    case HDM_GETITEMW:
        if (!valid || !lParam)
            return FALSE;
        FillItem(s->items[static_cast<size_t>(index)], *reinterpret_cast<HDITEMW*>(lParam));
        if (reinterpret_cast<HDITEMW*>(lParam)->mask & HDI_ORDER)
            reinterpret_cast<HDITEMW*>(lParam)->iOrder = PositionOf(*s, index);
        return TRUE;
    case HDM_SETITEMW:
        return valid && lParam && ChangeItem(hwnd, s, index, *reinterpret_cast<const HDITEMW*>(lParam)) ? TRUE : FALSE;
    case HDM_GETITEMRECT:
        if (!valid || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, *s, index);
        return TRUE;
    case HDM_ORDERTOINDEX:
        return valid ? s->order[static_cast<size_t>(index)] : index;
    case HDM_GETORDERARRAY:
        if (!lParam || index != Count(*s))
            return FALSE;
        std::copy(s->order.begin(), s->order.end(), reinterpret_cast<int*>(lParam));
        return TRUE;
    case HDM_SETORDERARRAY: {
        if (!lParam || index != Count(*s))
            return FALSE;
        const int* given = reinterpret_cast<const int*>(lParam);
        std::vector<int> order(given, given + index);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < index; ++i)
            if (sorted[static_cast<size_t>(i)] != i)
                return FALSE; // not a permutation of the items
        s->order = std::move(order);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case HDM_SETIMAGELIST: {
        HIMAGELIST old = s->images;
        s->images = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(s->images);
    case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        *info = HitTest(hwnd, *s, info->pt);
        return info->iItem;
    }
    case HDM_LAYOUT: {
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (!layout || !layout->prc || !layout->pwpos)
            return FALSE;
        RECT& r = *layout->prc;
        const int h = (GetWindowLongW(hwnd, GWL_STYLE) & HDS_HIDDEN) ? 0 : HeaderHeight(hwnd, *s);
        *layout->pwpos = WINDOWPOS{hwnd, nullptr, r.left, r.top, r.right - r.left, h, SWP_NOZORDER | SWP_NOACTIVATE};
        r.top += h;
        return TRUE;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT HeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HeaderState* s = StateOf(hwnd);
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (ManageState<HeaderState>(hwnd, message) || !s)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown(hwnd, s, pt);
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
        if (s->mouse != Mouse::None && reinterpret_cast<HWND>(lParam) != hwnd) {
            s->mouse = Mouse::None;
            s->item = -1;
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_SETCURSOR: {
        POINT at{};
        GetCursorPos(&at);
        ScreenToClient(hwnd, &at);
        if (HitTest(hwnd, *s, at).flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZEWE)));
            return TRUE;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    default:
        return HeaderMessage(hwnd, s, message, wParam, lParam);
    }
}

} // namespace

void RegisterHeaderClass()
{
    static const bool registered = [] {
        RegisterStatefulClass(WC_HEADERW, HeaderProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
        return true;
    }();
    (void)registered;
}
