#include "framework/gdi/Drawing.h"
#include "framework/user/Dialog.h"
#include "framework/user/Hooks.h"
#include "framework/user/Menu.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "framework/user/Metrics.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace {

constexpr int kSeparatorHeight = 8;
constexpr int kMargin = 24;
constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT kHoverDelayMs = 400; // before a submenu opens under the pointer

struct Row {
    RECT rect;
    std::wstring label;
    std::wstring shortcut;
    UINT state;
    UINT type;
    UINT_PTR id;
    HMENU submenu;
    ULONG_PTR data;
};

struct Tracking {
    HMENU menu = nullptr;
    HWND owner = nullptr;
    HWND popup = nullptr;
    UINT flags = 0;
    std::vector<Row> rows;
    int hot = -1;
    int hover = -1;      // the submenu row waiting for the hover delay
    int pendingHot = -1; // the row the pointer moved to while a submenu was open
    bool ended = false;
    UINT chosen = 0;
    bool cancelAll = false; // Esc in a submenu closes only it; a click outside closes all
};

thread_local std::vector<Tracking*> t_tracking;

bool Selectable(const Row& r) { return !(r.type & MF_SEPARATOR) && !(r.state & (MF_GRAYED | MF_DISABLED)); }

void LoadRows(Tracking& t)
{
    t.rows.clear();
    const int count = GetMenuItemCount(t.menu);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const int rowHeight = std::max<int>(tm.tmHeight + 6, 20);
    int y = 2, labelWidth = 0, shortcutWidth = 0;
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_DATA;
        wchar_t text[512] = {};
        info.dwTypeData = text;
        info.cch = 512;
        // An owner measuring an item may have removed the rest, or the menu.
        if (!GetMenuItemInfoW(t.menu, static_cast<UINT>(i), TRUE, &info))
            break;
        Row row{};
        row.state = info.fState;
        row.type = info.fType;
        row.id = info.wID;
        row.submenu = info.hSubMenu;
        row.data = info.dwItemData;
        if (row.type & MF_OWNERDRAW) {
            // The owner gives the size of an item it draws itself.
            MEASUREITEMSTRUCT measure{ODT_MENU, 0, static_cast<UINT>(row.id), 0, static_cast<UINT>(rowHeight), row.data};
            SendMessageW(t.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
            row.rect = RECT{2, y, 0, y + static_cast<LONG>(measure.itemHeight)};
            y += static_cast<int>(measure.itemHeight);
            labelWidth = std::max<int>(labelWidth, static_cast<int>(measure.itemWidth));
            t.rows.push_back(row);
            continue;
        }
        const std::wstring full = text;
        const size_t tab = full.find(L'\t');
        row.label = full.substr(0, tab);
        row.shortcut = tab == std::wstring::npos ? L"" : full.substr(tab + 1);
        const int height = (row.type & MF_SEPARATOR) ? kSeparatorHeight : rowHeight;
        row.rect = RECT{2, y, 0, y + height};
        y += height;
        RECT calc{0, 0, 0, 0};
        DrawTextW(dc, row.label.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT);
        labelWidth = std::max<int>(labelWidth, calc.right);
        calc = RECT{0, 0, 0, 0};
        DrawTextW(dc, row.shortcut.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
        shortcutWidth = std::max<int>(shortcutWidth, calc.right);
        t.rows.push_back(row);
    }
    const int width = kMargin + labelWidth + (shortcutWidth ? 24 + shortcutWidth : 0) + kMargin;
    for (Row& r : t.rows)
        r.rect.right = 2 + width;
    SelectObject(dc, old);
    DeleteDC(dc);
}

SIZE PopupSize(const Tracking& t)
{
    if (t.rows.empty())
        return SIZE{60, 8};
    return SIZE{t.rows.front().rect.right + 2, t.rows.back().rect.bottom + 2};
}

void SetHot(Tracking& t, int index)
{
    if (index == t.hot)
        return;
    t.hot = index;
    InvalidateRect(t.popup, nullptr, FALSE);
    if (!(t.flags & TPM_NONOTIFY) && IsWindow(t.owner)) {
        const Row* r = index >= 0 ? &t.rows[static_cast<size_t>(index)] : nullptr;
        const WORD item = r ? (r->submenu ? static_cast<WORD>(index) : static_cast<WORD>(r->id)) : 0;
        const WORD flags = r ? static_cast<WORD>(r->state | r->type | (r->submenu ? MF_POPUP : 0) | MF_HILITE) : 0xFFFF;
        SendMessageW(t.owner, WM_MENUSELECT, MAKEWPARAM(item, flags), reinterpret_cast<LPARAM>(t.menu));
    }
}

void MoveHot(Tracking& t, int direction)
{
    const int n = static_cast<int>(t.rows.size());
    for (int step = 1; step <= n; ++step) {
        const int k = ((t.hot < 0 ? (direction > 0 ? -1 : 0) : t.hot) + direction * step + n * 2) % n;
        if (Selectable(t.rows[static_cast<size_t>(k)])) {
            SetHot(t, k);
            return;
        }
    }
}

UINT Track(HMENU menu, UINT flags, int x, int y, HWND owner, bool* cancelAll);
void ArmHover(Tracking& t, int row);

void Finish(Tracking& t, UINT chosen, bool cancelAll)
{
    t.chosen = chosen;
    t.cancelAll = cancelAll;
    t.ended = true;
    EndModalLoop(t.popup, 0);
}

void Choose(Tracking& t, int index)
{
    if (index < 0)
        return;
    const Row& r = t.rows[static_cast<size_t>(index)];
    if (!Selectable(r))
        return;
    if (r.submenu) {
        RECT screen = r.rect;
        POINT corner{screen.right, screen.top};
        ClientToScreen(t.popup, &corner);
        bool closeAll = false;
        t.pendingHot = -1;
        const UINT id = Track(r.submenu, t.flags, corner.x, corner.y, t.owner, &closeAll);
        if (id || closeAll) {
            Finish(t, id, closeAll);
        } else if (t.pendingHot >= 0 && Selectable(t.rows[static_cast<size_t>(t.pendingHot)])) {
            const int row = t.pendingHot;
            t.pendingHot = -1;
            SetHot(t, row);
            ArmHover(t, row);
        }
        return;
    }
    Finish(t, static_cast<UINT>(r.id), false);
}

// A submenu row under the pointer opens after a short delay.
void ArmHover(Tracking& t, int row)
{
    if (row == t.hover)
        return;
    KillTimer(t.popup, kHoverTimer);
    t.hover = -1;
    if (t.rows[static_cast<size_t>(row)].submenu) {
        t.hover = row;
        SetTimer(t.popup, kHoverTimer, kHoverDelayMs, nullptr);
    }
}

int RowAt(const Tracking& t, LPARAM lParam);

// The pointer left a submenu for another row of the menu that opened it:
// the submenu closes and that row becomes the current one.
void LeaveForParentRow(Tracking& t, LPARAM lParam)
{
    if (t_tracking.size() < 2 || t_tracking.back() != &t)
        return;
    Tracking& parent = *t_tracking[t_tracking.size() - 2];
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(t.popup, &at);
    ScreenToClient(parent.popup, &at);
    const int row = RowAt(parent, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
    if (row < 0 || row == parent.hot)
        return;
    parent.pendingHot = row;
    Finish(t, 0, false);
}

int RowAt(const Tracking& t, LPARAM lParam)
{
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const RECT& r = t.rows[i].rect;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

bool HandleKey(Tracking& t, const MSG& msg)
{
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        switch (msg.wParam) {
        case VK_DOWN:
            MoveHot(t, 1);
            return true;
        case VK_UP:
            MoveHot(t, -1);
            return true;
        case VK_RETURN:
            Choose(t, t.hot);
            return true;
        case VK_RIGHT:
            if (t.hot >= 0 && t.rows[static_cast<size_t>(t.hot)].submenu)
                Choose(t, t.hot);
            return true;
        case VK_LEFT:
            if (t_tracking.size() > 1)
                Finish(t, 0, false);
            return true;
        case VK_ESCAPE:
            Finish(t, 0, false);
            return true;
        case VK_MENU:
            Finish(t, 0, true);
            return true;
        default:
            return true;
        }
    }
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        const auto key = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(msg.wParam)));
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const std::wstring& label = t.rows[i].label;
            const size_t amp = label.find(L'&');
            if (amp != std::wstring::npos && amp + 1 < label.size() &&
                static_cast<wchar_t>(std::towlower(static_cast<wint_t>(label[amp + 1]))) == key) {
                SetHot(t, static_cast<int>(i));
                Choose(t, static_cast<int>(i));
                return true;
            }
        }
        return true;
    }
    return msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
}

thread_local PopupMenuPainter* t_painter = nullptr;

void Paint(HWND hwnd, Tracking& t)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    PopupMenuPainter* painter = t_painter;
    if (painter) {
        painter->PaintBackground(dc, client);
    } else {
        FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
        FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const Row& r = t.rows[i];
        if ((r.type & MF_SEPARATOR) && painter) {
            painter->PaintSeparator(dc, r.rect);
            continue;
        }
        if (r.type & MF_SEPARATOR) {
            RECT line{r.rect.left + 4, (r.rect.top + r.rect.bottom) / 2 - 1, r.rect.right - 4, (r.rect.top + r.rect.bottom) / 2 + 1};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        const bool hot = static_cast<int>(i) == t.hot;
        const bool grayed = r.state & (MF_GRAYED | MF_DISABLED);
        if (r.type & MF_OWNERDRAW) {
            const UINT state = (hot ? ODS_SELECTED : 0u) | ((r.state & MF_GRAYED) ? ODS_GRAYED : 0u) |
                               ((r.state & MF_DISABLED) ? ODS_DISABLED : 0u) | ((r.state & MF_CHECKED) ? ODS_CHECKED : 0u);
            DRAWITEMSTRUCT draw{ODT_MENU, 0, static_cast<UINT>(r.id), ODA_DRAWENTIRE, state,
                                reinterpret_cast<HWND>(t.menu), dc, r.rect, r.data};
            const int saved = SaveDC(dc);
            SendMessageW(t.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
            RestoreDC(dc, saved);
            continue;
        }
        if (painter) {
            const UINT state = (r.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) | (hot ? MF_HILITE : 0u);
            painter->PaintItem(dc, r.rect, r.label, r.shortcut, state, r.submenu != nullptr);
            continue;
        }
        if (hot)
            FillRect(dc, &r.rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(grayed ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        if (r.state & MF_CHECKED) {
            const int cx = r.rect.left + 8, cy = (r.rect.top + r.rect.bottom) / 2;
            HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
            HGDIOBJ oldPen = SelectObject(dc, pen);
            for (int k = 0; k < 2; ++k) {
                MoveToEx(dc, cx, cy + k, nullptr);
                LineTo(dc, cx + 2, cy + 2 + k);
                LineTo(dc, cx + 7, cy - 3 + k);
            }
            SelectObject(dc, oldPen);
            DeleteObject(pen);
        }
        RECT label{r.rect.left + kMargin, r.rect.top, r.rect.right - kMargin, r.rect.bottom};
        DrawTextW(dc, r.label.c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (!r.shortcut.empty())
            DrawTextW(dc, r.shortcut.c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
        if (r.submenu) {
            const int ax = r.rect.right - 12, ay = (r.rect.top + r.rect.bottom) / 2;
            for (int k = 0; k < 4; ++k) {
                MoveToEx(dc, ax + k, ay - 3 + k, nullptr);
                LineTo(dc, ax + k, ay + 4 - k);
            }
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* t = reinterpret_cast<Tracking*>(GetWindowLongPtrW(hwnd, 0));
    switch (message) {
    case WM_PAINT:
        if (t)
            Paint(hwnd, *t);
        else
            DefWindowProcW(hwnd, message, wParam, lParam);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
        if (t) {
            const int row = RowAt(*t, lParam);
            if (row >= 0 && Selectable(t->rows[static_cast<size_t>(row)])) {
                SetHot(*t, row);
                ArmHover(*t, row);
            } else if (row < 0) {
                LeaveForParentRow(*t, lParam);
            }
        }
        return 0;
    case WM_TIMER:
        if (t && wParam == kHoverTimer) {
            KillTimer(hwnd, kHoverTimer);
            const int row = t->hover;
            t->hover = -1;
            if (row >= 0 && row == t->hot && !t->ended)
                Choose(*t, row);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (t) {
            const int row = RowAt(*t, lParam);
            if (row >= 0)
                Choose(*t, row);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (t && RowAt(*t, lParam) < 0)
            Finish(*t, 0, true); // a click outside the menu
        return 0;
    case WM_CLOSE:
        // Qt closes a popup on a click elsewhere.
        if (t && !t->ended)
            Finish(*t, 0, true);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterPopupClass()
{
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = 0x0800 | 0x00020000; // CS_SAVEBITS | CS_DROPSHADOW
        wc.lpfnWndProc = PopupProc;
        wc.cbWndExtra = 8;
        wc.lpszClassName = L"#32768";
        RegisterClassExW(&wc);
        return true;
    }();
    (void)registered;
}

UINT Track(HMENU menu, UINT flags, int x, int y, HWND owner, bool* cancelAll)
{
    Tracking t;
    t.menu = menu;
    t.owner = owner;
    t.flags = flags;
    if (!(flags & TPM_NONOTIFY))
        SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    if (!IsMenu(menu) || !IsWindow(owner))
        return 0;
    LoadRows(t);
    const SIZE size = PopupSize(t);
    if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    else if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    if (flags & TPM_BOTTOMALIGN)
        y -= size.cy;
    else if (flags & TPM_VCENTERALIGN)
        y -= size.cy / 2;
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    x = std::clamp<int>(x, work.left, std::max<int>(work.left, work.right - size.cx));
    y = std::clamp<int>(y, work.top, std::max<int>(work.top, work.bottom - size.cy));
    t.popup = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"#32768", L"", WS_POPUP, x, y, size.cx, size.cy, owner,
                              nullptr, nullptr, nullptr);
    if (!t.popup)
        return 0;
    SetWindowLongPtrW(t.popup, 0, reinterpret_cast<LONG_PTR>(&t));
    ShowWindow(t.popup, SW_SHOWNA);
    t_tracking.push_back(&t);
    // The menu loop takes every key while it runs.
    const int filter = AddThreadMessageFilter([&t](MSG& msg) {
        if (t_tracking.empty() || t_tracking.back() != &t)
            return false;
        LRESULT hooked = 0;
        if (CallHookChain(WH_MSGFILTER, MSGF_MENU, 0, reinterpret_cast<LPARAM>(&msg), &hooked) && hooked)
            return true;
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)
            return HandleKey(t, msg);
        return false;
    });
    RunModalLoop(t.popup);
    RemoveThreadMessageFilter(filter);
    t_tracking.pop_back();
    SetWindowLongPtrW(t.popup, 0, 0);
    DestroyWindow(t.popup);
    if (cancelAll)
        *cancelAll = t.cancelAll;
    return t.chosen;
}

} // namespace

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void*)
{
    if (!IsMenu(menu) || !IsWindow(owner))
        return FALSE;
    RegisterPopupClass();
    if (!(flags & TPM_NONOTIFY))
        SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
    const UINT chosen = Track(menu, flags, x, y, owner, nullptr);
    if (!(flags & TPM_NONOTIFY) && IsWindow(owner)) {
        SendMessageW(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
    }
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && IsWindow(owner))
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return chosen ? TRUE : FALSE;
}

PopupMenuPainter* SetPopupMenuPainter(PopupMenuPainter* painter)
{
    PopupMenuPainter* previous = t_painter;
    t_painter = painter;
    return previous;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu()
{
    if (t_tracking.empty())
        return FALSE;
    for (Tracking* t : t_tracking)
        if (!t->ended)
            Finish(*t, 0, true);
    return TRUE;
}
