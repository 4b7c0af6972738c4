#include "framework/comctl/ControlData.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"

namespace {

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    RECT r;
    GetClientRect(hwnd, &r);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    FillRect(dc, &r, ParentBrush(hwnd, dc, WM_CTLCOLORSTATIC));
    if ((style & SS_TYPEMASK) == SS_ETCHEDHORZ) {
        RECT line{r.left, r.top, r.right, r.top + 2};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    } else {
        HGDIOBJ oldFont = SelectControlFont(hwnd, dc);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        UINT format = DT_WORDBREAK | DT_EXPANDTABS;
        switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            format |= DT_CENTER;
            break;
        case SS_RIGHT:
            format |= DT_RIGHT;
            break;
        default:
            break;
        }
        if (style & SS_NOPREFIX)
            format |= DT_NOPREFIX;
        if ((style & 0xC000) == SS_ENDELLIPSIS)
            format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_END_ELLIPSIS;
        else if ((style & 0xC000) == SS_PATHELLIPSIS)
            format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_PATH_ELLIPSIS;
        const std::wstring text = WindowTextOf(hwnd);
        DrawTextW(dc, text.c_str(), -1, &r, format);
        SelectObject(dc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        return (GetWindowLongW(hwnd, GWL_STYLE) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
        if (GetWindowLongW(hwnd, GWL_STYLE) & SS_NOTIFY)
            NotifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
