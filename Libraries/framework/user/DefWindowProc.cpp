#include "framework/gdi/DeviceContext.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Cursors.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"
#include "framework/user/WindowHost.h"
#include "framework/user/WindowOverlay.h"
#include "framework/user/WrappedWidget.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr LONG kScrollBarWidth = 17;

// Borders inside the window rectangle. Top-level windows keep the window
// manager's frame outside the rectangle, so only child windows have borders.
void ApplyInsets(const WindowEntry& e, RECT& r)
{
    LONG border = 0;
    if (e.style & WS_CHILD) {
        if (e.style & WS_BORDER)
            border += 1;
        if (e.exStyle & WS_EX_CLIENTEDGE)
            border += 2;
        if (e.exStyle & WS_EX_STATICEDGE)
            border += 1;
    }
    r.left += border;
    r.top += border;
    r.right -= border;
    r.bottom -= border;
    // Every window's own scroll bars take room from its client area.
    if (e.style & WS_VSCROLL)
        r.right -= kScrollBarWidth;
    if (e.style & WS_HSCROLL)
        r.bottom -= kScrollBarWidth;
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
}

// The cursor over a part of the frame that a hit test named.
WORD SizingCursorOf(LRESULT hit)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
        return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return IDC_SIZENESW;
    default:
        return IDC_ARROW;
    }
}

// Draws the window as its procedures paint it into a device context (at the
// context's origin): the client area, or the whole window.
LRESULT PrintInto(HWND hwnd, HDC hdc, LPARAM flags, bool wholeWindow)
{
    auto dc = DcTable::Find(hdc);
    auto e = WindowTable::Find(hwnd);
    if (!dc || !e || !e->host)
        return 0;
    if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd))
        return 0;
    QRect area;
    if (!wholeWindow) {
        RECT client;
        GetClientRect(hwnd, &client);
        area = QRect(e->insets.left, e->insets.top, client.right, client.bottom);
    }
    e.reset();
    const QImage image = WindowOverlay::Render(hwnd, area, (flags & PRF_CHILDREN) != 0);
    if (image.isNull())
        return 0;
    DrawScope scope(*dc, QRect(QPoint(0, 0), image.size()));
    if (!scope.Ok())
        return 0;
    scope.Painter().drawImage(0, 0, image);
    return 0;
}

LRESULT ToParent(const WindowEntry& e, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!(e.style & WS_CHILD) || !e.parent)
        return 0;
    return SendMessageW(e.parent, message, wParam, lParam);
}

} // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return 0;
    // A wrapped Qt widget handles its own input.
    if (DeliverToWrappedWidget(hwnd, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            e->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE:
        if (lParam)
            ApplyInsets(*e, *reinterpret_cast<RECT*>(lParam)); // rgrc[0] comes first either way
        return 0;
    case WM_SETTEXT:
        e->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        WindowHost::SyncText(*e);
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        const size_t n = std::min<size_t>(e->text.size(), wParam - 1);
        std::copy_n(e->text.begin(), n, buffer);
        buffer[n] = L'\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(e->text.size());
    case WM_CLOSE:
        e.reset();
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            e.reset();
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!pos)
            return 0;
        const RECT r = e->rect;
        const RECT in = e->insets;
        e.reset();
        if (!(pos->flags & SWP_NOSIZE)) {
            const LONG w = std::max<LONG>(0, r.right - r.left - in.left - in.right);
            const LONG h = std::max<LONG>(0, r.bottom - r.top - in.top - in.bottom);
            SendMessageW(hwnd, WM_SIZE, IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                         MAKELPARAM(static_cast<WORD>(w), static_cast<WORD>(h)));
        }
        if (!(pos->flags & SWP_NOMOVE))
            SendMessageW(hwnd, WM_MOVE, 0,
                         MAKELPARAM(static_cast<WORD>(r.left + in.left), static_cast<WORD>(r.top + in.top)));
        return 0;
    }
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (info) {
            info->ptMaxTrackSize = POINT{32767, 32767};
            if (info->ptMaxSize.x == 0)
                info->ptMaxSize = POINT{32767, 32767};
        }
        return 0;
    }
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_PRINTCLIENT:
    case WM_PRINT:
        e.reset();
        if (message == WM_PRINT && !(lParam & (PRF_CLIENT | PRF_NONCLIENT)))
            return 0;
        return PrintInto(hwnd, reinterpret_cast<HDC>(wParam), lParam, message == WM_PRINT && (lParam & PRF_NONCLIENT));
    case WM_MOUSEACTIVATE: {
        const LRESULT answer = ToParent(*e, message, wParam, lParam);
        return answer ? answer : 1; // MA_ACTIVATE
    }
    case WM_SETCURSOR: {
        // The parent decides first; then the class cursor in the client
        // area, sizing arrows on the borders.
        if (ToParent(*e, message, wParam, lParam))
            return TRUE;
        const LRESULT hit = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        HCURSOR cursor = hit == HTCLIENT ? e->windowClass->cursor : LoadCursorW(nullptr, MAKEINTRESOURCEW(SizingCursorOf(hit)));
        e.reset();
        if (cursor)
            SetCursor(cursor);
        return FALSE;
    }
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_APPCOMMAND:
        return ToParent(*e, message, wParam, lParam);
    case WM_SETREDRAW:
        // Turning redraw off clears WS_VISIBLE without hiding the window.
        if (wParam)
            e->style |= WS_VISIBLE;
        else
            e->style &= ~WS_VISIBLE;
        e->redrawOff = !wParam;
        WindowHost::SyncUpdates(*e);
        return 0;
    case WM_ERASEBKGND: {
        HBRUSH background = e->windowClass->background;
        e.reset();
        if (!background || !wParam)
            return 0;
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, background);
        return 1;
    }
    case WM_PAINT: {
        e.reset();
        PAINTSTRUCT ps;
        if (BeginPaint(hwnd, &ps))
            EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCPAINT: {
        const DWORD style = e->style, exStyle = e->exStyle;
        const RECT insets = e->insets;
        const LONG width = e->rect.right - e->rect.left, height = e->rect.bottom - e->rect.top;
        e.reset();
        HDC dc = GetWindowDC(hwnd);
        RECT r{0, 0, width, height};
        if (style & WS_BORDER) {
            FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
            r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        }
        if (exStyle & WS_EX_CLIENTEDGE)
            DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | 0x2000 /* BF_ADJUST */);
        if (exStyle & WS_EX_STATICEDGE)
            DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | 0x2000);
        // Space of the window's own scroll bars.
        if (style & WS_VSCROLL) {
            RECT bar{width - insets.right, insets.top, width - insets.right + 17, height - insets.bottom};
            FillRect(dc, &bar, GetSysColorBrush(COLOR_SCROLLBAR));
        }
        if (style & WS_HSCROLL) {
            RECT bar{insets.left, height - insets.bottom, width - insets.right, height - insets.bottom + 17};
            FillRect(dc, &bar, GetSysColorBrush(COLOR_SCROLLBAR));
        }
        ReleaseDC(hwnd, dc);
        return 0;
    }
    case WM_GETDLGCODE:
    case WM_NOTIFY:
    case WM_PARENTNOTIFY:
    case WM_SHOWWINDOW:
    case WM_GETFONT:
    case WM_SETFONT:
        return 0;
    default:
        return 0;
    }
}
