#include "framework/comctl/TabControl.h"

#include "framework/comctl/ControlData.h"
#include "framework/comctl/ImageList.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/Cursors.h"
#include "framework/user/Dialog.h"
#include "framework/user/InputState.h"
#include "framework/user/Messaging.h"
#include "framework/win/RectFunctions.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"
#include "framework/win/WindowRecords.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct TabItem {
    std::wstring text;
    int image = -1;
    LPARAM param = 0;
    DWORD state = 0;
};

struct TabData {
    std::vector<TabItem> items;
    int current = -1;
    int focus = -1;
    int first = 0; // the first tab shown while the row scrolls
    HFONT font = nullptr;
    HIMAGELIST images = nullptr;
    int fixedWidth = 0;
    int fixedHeight = 0;
    int padX = 6;
    int padY = 3;
    int minWidth = 0;
    HWND scroller = nullptr;
};

constexpr int kMargin = 2;     // between the control's edge and the first tab
constexpr int kRaise = 2;      // how far the selected tab stands out
constexpr int kBody = 4;       // the frame round the display area
constexpr int kScrollerWidth = 32;
constexpr int kScrollerId = 1;

TabData* Data(HWND hwnd) { return reinterpret_cast<TabData*>(GetWindowLongPtrW(hwnd, 0)); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

HFONT FontOf(const TabData& d)
{
    return d.font ? d.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

SIZE TextSize(HWND hwnd, const TabData& d, const std::wstring& text)
{
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, FontOf(d));
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.empty() ? L"Ag" : text.c_str(), text.empty() ? 2 : static_cast<int>(text.size()),
                          &size);
    if (text.empty())
        size.cx = 0;
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size;
}

SIZE ImageSize(const TabData& d)
{
    int cx = 0, cy = 0;
    if (d.images)
        ImageList_GetIconSize(d.images, &cx, &cy);
    return SIZE{cx, cy};
}

int RowHeight(HWND hwnd, const TabData& d)
{
    if (d.fixedHeight > 0)
        return d.fixedHeight;
    const int text = TextSize(hwnd, d, L"").cy;
    return std::max<int>(text, ImageSize(d).cy) + 2 * d.padY + 1;
}

int ItemWidth(HWND hwnd, const TabData& d, const TabItem& item)
{
    int width = 0;
    if ((Style(hwnd) & TCS_FIXEDWIDTH) && d.fixedWidth > 0) {
        width = d.fixedWidth;
    } else {
        width = TextSize(hwnd, d, item.text).cx + 2 * d.padX;
        if (d.images && item.image >= 0)
            width += ImageSize(d).cx + d.padX;
    }
    return std::max(width, d.minWidth);
}

// The rectangle of every tab in client coordinates, with the row scrolled
// so that tab `first` starts at the margin. Tabs before it lie to the left.
std::vector<RECT> Layout(HWND hwnd, const TabData& d)
{
    RECT client;
    GetClientRect(hwnd, &client);
    const int height = RowHeight(hwnd, d);
    const bool bottom = (Style(hwnd) & TCS_BOTTOM) != 0;
    const int top = bottom ? client.bottom - kRaise - height : kRaise;
    std::vector<RECT> rects;
    int x = kMargin;
    for (const TabItem& item : d.items) {
        const int w = ItemWidth(hwnd, d, item);
        rects.push_back(RECT{x, top, x + w, top + height});
        x += w;
    }
    if (d.first > 0 && d.first < static_cast<int>(rects.size())) {
        const int shift = rects[static_cast<size_t>(d.first)].left - kMargin;
        for (RECT& r : rects)
            OffsetRect(&r, -shift, 0);
    }
    return rects;
}

int TotalWidth(HWND hwnd, const TabData& d)
{
    int total = 0;
    for (const TabItem& item : d.items)
        total += ItemWidth(hwnd, d, item);
    return total + 2 * kMargin;
}

// Shows the scroll arrows when the tabs do not fit and keeps the first
// shown tab within reach.
void UpdateScroller(HWND hwnd, TabData& d)
{
    RECT client;
    GetClientRect(hwnd, &client);
    const bool overflow = TotalWidth(hwnd, d) > client.right && !(Style(hwnd) & TCS_MULTILINE);
    if (!overflow) {
        d.first = 0;
        if (d.scroller)
            ShowWindow(d.scroller, SW_HIDE);
        return;
    }
    const int height = RowHeight(hwnd, d);
    const bool bottom = (Style(hwnd) & TCS_BOTTOM) != 0;
    const int top = bottom ? client.bottom - kRaise - height : kRaise;
    const int count = static_cast<int>(d.items.size());
    if (!IsWindow(d.scroller)) {
        d.scroller = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | UDS_HORZ, 0, 0, 0, 0, hwnd,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kScrollerId)), nullptr, nullptr);
        if (!d.scroller)
            return;
    }
    d.first = std::clamp(d.first, 0, std::max(count - 1, 0));
    SendMessageW(d.scroller, UDM_SETRANGE32, 0, count - 1);
    SendMessageW(d.scroller, UDM_SETPOS32, 0, d.first);
    MoveWindow(d.scroller, client.right - kScrollerWidth, top, kScrollerWidth, std::min(height, 20), TRUE);
    ShowWindow(d.scroller, SW_SHOWNA);
}

void EnsureVisible(HWND hwnd, TabData& d, int index)
{
    if (!d.scroller || !IsWindowVisible(d.scroller) || index < 0)
        return;
    if (index < d.first) {
        d.first = index;
    } else {
        RECT client;
        GetClientRect(hwnd, &client);
        const int limit = client.right - kScrollerWidth;
        while (d.first < index && Layout(hwnd, d)[static_cast<size_t>(index)].right > limit)
            ++d.first;
    }
    SendMessageW(d.scroller, UDM_SETPOS32, 0, d.first);
}

void Relayout(HWND hwnd)
{
    if (TabData* d = Data(hwnd)) {
        UpdateScroller(hwnd, *d);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

LRESULT Notify(HWND hwnd, UINT code)
{
    NMHDR notice{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
    HWND parent = GetParent(hwnd);
    return parent ? SendMessageW(parent, WM_NOTIFY, notice.idFrom, reinterpret_cast<LPARAM>(&notice)) : 0;
}

// A change the user (or TCM_SETCURFOCUS) asks for: the parent may refuse it
// in TCN_SELCHANGING and may destroy the control in either notice, so the
// state is looked up afresh after each.
void ChangeSelection(HWND hwnd, int index)
{
    TabData* d = Data(hwnd);
    if (!d || index < 0 || index >= static_cast<int>(d->items.size()) || index == d->current)
        return;
    if (Notify(hwnd, TCN_SELCHANGING))
        return;
    d = IsWindow(hwnd) ? Data(hwnd) : nullptr;
    if (!d || index >= static_cast<int>(d->items.size()))
        return;
    d->current = d->focus = index;
    EnsureVisible(hwnd, *d, index);
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, TCN_SELCHANGE);
}

int HitTest(HWND hwnd, const TabData& d, POINT p, UINT* flags)
{
    const std::vector<RECT> rects = Layout(hwnd, d);
    RECT client;
    GetClientRect(hwnd, &client);
    const int limit = d.scroller && IsWindowVisible(d.scroller) ? client.right - kScrollerWidth : client.right;
    for (size_t i = 0; i < rects.size(); ++i) {
        if (p.x >= limit || !PtInRect(&rects[i], p))
            continue;
        if (flags) {
            const bool onIcon = d.images && d.items[i].image >= 0 && p.x < rects[i].left + d.padX + ImageSize(d).cx;
            *flags = onIcon ? TCHT_ONITEMICON : TCHT_ONITEMLABEL;
        }
        return static_cast<int>(i);
    }
    if (flags)
        *flags = TCHT_NOWHERE;
    return -1;
}

void DrawItem(HWND hwnd, const TabData& d, HDC dc, size_t index, RECT r)
{
    const TabItem& item = d.items[index];
    const bool selected = static_cast<int>(index) == d.current;
    if (Style(hwnd) & TCS_OWNERDRAWFIXED) {
        DRAWITEMSTRUCT draw{ODT_TAB, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(index), ODA_DRAWENTIRE,
                            selected ? ODS_SELECTED : 0u, hwnd, dc, r, static_cast<ULONG_PTR>(item.param)};
        if (HWND parent = GetParent(hwnd))
            SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        return;
    }
    RECT text = r;
    text.left += d.padX;
    if (d.images && item.image >= 0) {
        const SIZE image = ImageSize(d);
        ImageList_Draw(d.images, item.image, dc, text.left, (r.top + r.bottom - image.cy) / 2, ILD_TRANSPARENT);
        text.left += image.cx + d.padX;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const bool centred = !(d.images && item.image >= 0) && !(Style(hwnd) & TCS_FORCELABELLEFT);
    if (centred)
        text.left = r.left;
    DrawTextW(dc, item.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (centred ? DT_CENTER : 0));
    if (selected && GetFocus() == hwnd) {
        RECT focus = r;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    TabData* d = Data(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, ParentBrush(hwnd, dc, WM_CTLCOLORDLG));
    if (d) {
        const bool bottom = (Style(hwnd) & TCS_BOTTOM) != 0;
        const int height = RowHeight(hwnd, *d);
        RECT body = client;
        if (bottom)
            body.bottom -= height + kRaise;
        else
            body.top += height + kRaise;
        FillRect(dc, &body, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
        HGDIOBJ oldFont = SelectObject(dc, FontOf(*d));
        const std::vector<RECT> rects = Layout(hwnd, *d);
        const int limit = d->scroller && IsWindowVisible(d->scroller) ? client.right - kScrollerWidth : client.right;
        SaveDC(dc);
        IntersectClipRect(dc, 0, 0, limit, client.bottom);
        // The selected tab stands out over its neighbours: drawn last.
        std::vector<size_t> order;
        for (size_t i = 0; i < rects.size(); ++i)
            if (static_cast<int>(i) != d->current)
                order.push_back(i);
        if (d->current >= 0 && d->current < static_cast<int>(rects.size()))
            order.push_back(static_cast<size_t>(d->current));
        for (size_t i : order) {
            RECT r = rects[i];
            if (r.right <= 0 || r.left >= limit)
                continue;
            const bool selected = static_cast<int>(i) == d->current;
            if (selected) {
                InflateRect(&r, kRaise, 0);
                if (bottom)
                    r.bottom += kRaise;
                else
                    r.top -= kRaise;
            }
            // The selected tab joins the body: its edge towards the body stays open.
            RECT face = r;
            if (bottom)
                face.top -= selected ? 2 : 0;
            else
                face.bottom += selected ? 2 : 0;
            FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
            DrawEdge(dc, &face, EDGE_RAISED, bottom ? (BF_LEFT | BF_RIGHT | BF_BOTTOM) : (BF_LEFT | BF_TOP | BF_RIGHT));
            DrawItem(hwnd, *d, dc, i, r);
        }
        RestoreDC(dc, -1);
        SelectObject(dc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

void ReadItem(TabItem& item, const TCITEMW& in)
{
    if ((in.mask & TCIF_TEXT) && in.pszText)
        item.text = in.pszText;
    if (in.mask & TCIF_IMAGE)
        item.image = in.iImage;
    if (in.mask & TCIF_PARAM)
        item.param = in.lParam;
    if (in.mask & TCIF_STATE)
        item.state = (item.state & ~in.dwStateMask) | (in.dwState & in.dwStateMask);
}

BOOL WriteItem(const TabItem& item, TCITEMW& out)
{
    if ((out.mask & TCIF_TEXT) && out.pszText && out.cchTextMax > 0) {
        const size_t n = std::min(item.text.size(), static_cast<size_t>(out.cchTextMax - 1));
        std::copy_n(item.text.c_str(), n, out.pszText);
        out.pszText[n] = L'\0';
    }
    if (out.mask & TCIF_IMAGE)
        out.iImage = item.image;
    if (out.mask & TCIF_PARAM)
        out.lParam = item.param;
    if (out.mask & TCIF_STATE)
        out.dwState = item.state & out.dwStateMask;
    return TRUE;
}

// Display area from window area (larger FALSE) or the reverse.
void AdjustRect(HWND hwnd, const TabData& d, BOOL larger, RECT* r)
{
    const int row = RowHeight(hwnd, d) + kRaise;
    const bool bottom = (Style(hwnd) & TCS_BOTTOM) != 0;
    const int sign = larger ? -1 : 1;
    r->left += sign * kBody;
    r->right -= sign * kBody;
    r->top += sign * (bottom ? kBody : row + kBody);
    r->bottom -= sign * (bottom ? row + kBody : kBody);
}

LRESULT KeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    NMTCKEYDOWN notice{{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), TCN_KEYDOWN}, static_cast<WORD>(key),
                       static_cast<UINT>(HIWORD(lParam))};
    if (HWND parent = GetParent(hwnd))
        SendMessageW(parent, WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
    TabData* d = IsWindow(hwnd) ? Data(hwnd) : nullptr;
    if (!d)
        return 0;
    if (key == VK_LEFT && d->current > 0)
        ChangeSelection(hwnd, d->current - 1);
    else if (key == VK_RIGHT && d->current + 1 < static_cast<int>(d->items.size()))
        ChangeSelection(hwnd, d->current + 1);
    return 0;
}

LRESULT Message(HWND hwnd, TabData& d, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int count = static_cast<int>(d.items.size());
    switch (message) {
    case TCM_GETITEMCOUNT:
        return count;
    case TCM_INSERTITEMW: {
        const auto* in = reinterpret_cast<const TCITEMW*>(lParam);
        if (!in)
            return -1;
        const int index = std::clamp(static_cast<int>(wParam), 0, count);
        TabItem item;
        ReadItem(item, *in);
        d.items.insert(d.items.begin() + index, item);
        if (count == 0)
            d.current = d.focus = 0;
        else if (d.current >= index)
            ++d.current, d.focus = d.current;
        Relayout(hwnd);
        return index;
    }
    case TCM_SETITEMW:
    case TCM_GETITEMW: {
        auto* io = reinterpret_cast<TCITEMW*>(lParam);
        const int index = static_cast<int>(wParam);
        if (!io || index < 0 || index >= count)
            return FALSE;
        TabItem& item = d.items[static_cast<size_t>(index)];
        if (message == TCM_GETITEMW)
            return WriteItem(item, *io);
        ReadItem(item, *io);
        Relayout(hwnd);
        return TRUE;
    }
    case TCM_DELETEITEM: {
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= count)
            return FALSE;
        d.items.erase(d.items.begin() + index);
        if (d.current == index)
            d.current = -1;
        else if (d.current > index)
            --d.current;
        d.focus = d.current;
        Relayout(hwnd);
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        d.items.clear();
        d.current = d.focus = -1;
        Relayout(hwnd);
        return TRUE;
    case TCM_GETCURSEL:
        return d.current;
    case TCM_SETCURSEL: {
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= count)
            return -1;
        const int old = d.current;
        d.current = d.focus = index;
        EnsureVisible(hwnd, d, index);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case TCM_GETCURFOCUS:
        return d.focus;
    case TCM_SETCURFOCUS:
        ChangeSelection(hwnd, static_cast<int>(wParam));
        return 0;
    case TCM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        const int index = static_cast<int>(wParam);
        if (!r || index < 0 || index >= count)
            return FALSE;
        *r = Layout(hwnd, d)[static_cast<size_t>(index)];
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        return info ? HitTest(hwnd, d, info->pt, &info->flags) : -1;
    }
    case TCM_ADJUSTRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam))
            AdjustRect(hwnd, d, static_cast<BOOL>(wParam), r);
        return 0;
    case TCM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(d.images);
    case TCM_SETIMAGELIST: {
        HIMAGELIST old = d.images;
        d.images = reinterpret_cast<HIMAGELIST>(lParam);
        Relayout(hwnd);
        return reinterpret_cast<LRESULT>(old);
    }
    case TCM_REMOVEIMAGE: {
        const int image = static_cast<int>(wParam);
        if (d.images)
            ImageList_Remove(d.images, image);
        for (TabItem& item : d.items) {
            if (item.image == image)
                item.image = -1;
            else if (item.image > image)
                --item.image;
        }
        Relayout(hwnd);
        return 0;
    }
    case TCM_SETITEMSIZE: {
        const LRESULT old = MAKELONG(d.fixedWidth, d.fixedHeight);
        d.fixedWidth = LOWORD(lParam);
        d.fixedHeight = HIWORD(lParam);
        Relayout(hwnd);
        return old;
    }
    case TCM_SETPADDING:
        d.padX = LOWORD(lParam);
        d.padY = HIWORD(lParam);
        Relayout(hwnd);
        return 0;
    case TCM_SETMINTABWIDTH: {
        const int old = d.minWidth;
        d.minWidth = std::max(static_cast<int>(lParam), 0);
        Relayout(hwnd);
        return old;
    }
    case TCM_GETROWCOUNT:
        return count > 0 ? 1 : 0;
    case TCM_SETITEMEXTRA:
        return count == 0 ? TRUE : FALSE; // items always carry one LPARAM
    case TCM_HIGHLIGHTITEM: {
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= count)
            return FALSE;
        DWORD& state = d.items[static_cast<size_t>(index)].state;
        state = LOWORD(lParam) ? (state | TCIS_HIGHLIGHTED) : (state & ~TCIS_HIGHLIGHTED);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TCM_DESELECTALL:
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new TabData));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_NCDESTROY:
        delete Data(hwnd);
        SetWindowLongPtrW(hwnd, 0, 0);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    default:
        break;
    }
    TabData* d = Data(hwnd);
    if (!d)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_SETFONT:
        d->font = reinterpret_cast<HFONT>(wParam);
        Relayout(hwnd);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(d->font);
    case WM_SIZE:
        UpdateScroller(hwnd, *d);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        return KeyDown(hwnd, wParam, lParam);
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lParam) == d->scroller && LOWORD(wParam) == SB_THUMBPOSITION) {
            d->first = std::clamp(static_cast<int>(static_cast<short>(HIWORD(wParam))), 0,
                                  std::max(static_cast<int>(d->items.size()) - 1, 0));
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_LBUTTONDOWN: {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int index = HitTest(hwnd, *d, p, nullptr);
        // Tabs take the focus when clicked; buttons only when asked to.
        const DWORD style = Style(hwnd);
        const bool takesFocus = (style & TCS_BUTTONS) ? (style & TCS_FOCUSONBUTTONDOWN) != 0 : true;
        if (takesFocus && !(style & TCS_FOCUSNEVER))
            SetFocus(hwnd);
        if (!IsWindow(hwnd))
            return 0;
        if (index >= 0)
            ChangeSelection(hwnd, index);
        return 0;
    }
    case WM_LBUTTONUP:
        Notify(hwnd, NM_CLICK);
        return 0;
    case WM_RBUTTONUP:
        Notify(hwnd, NM_RCLICK);
        return 0;
    default:
        return Message(hwnd, *d, message, wParam, lParam);
    }
}

void RegisterTabControlClass()
{
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = 0x0001 | 0x0002 | 0x0008 | 0x4000; // redraw on size, double clicks, global
        wc.lpfnWndProc = TabControlProc;
        wc.cbWndExtra = sizeof(void*);
        wc.lpszClassName = WC_TABCONTROLW;
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}
