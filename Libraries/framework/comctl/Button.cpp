#include "framework/comctl/ControlData.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"

namespace {

constexpr int VK_SPACE = 0x20;

DWORD Kind(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & BS_TYPEMASK; }
bool IsRadio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool IsCheck(DWORD kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

// The radio buttons of the group `hwnd` belongs to: from the WS_GROUP
// sibling at or before it to the next WS_GROUP sibling.
std::vector<HWND> GroupOf(HWND hwnd)
{
    HWND start = hwnd;
    while (!(GetWindowLongW(start, GWL_STYLE) & WS_GROUP)) {
        HWND previous = GetWindow(start, GW_HWNDPREV);
        if (!previous)
            break;
        start = previous;
    }
    std::vector<HWND> group{start};
    for (HWND next = GetWindow(start, GW_HWNDNEXT); next && !(GetWindowLongW(next, GWL_STYLE) & WS_GROUP);
         next = GetWindow(next, GW_HWNDNEXT))
        group.push_back(next);
    return group;
}

void Click(HWND hwnd)
{
    const DWORD kind = Kind(hwnd);
    ControlData* data = DataOf(hwnd);
    if (!data)
        return;
    if (kind == BS_AUTOCHECKBOX) {
        SendMessageW(hwnd, BM_SETCHECK, data->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    } else if (kind == BS_AUTO3STATE) {
        SendMessageW(hwnd, BM_SETCHECK, (data->check + 1) % 3, 0);
    } else if (kind == BS_AUTORADIOBUTTON) {
        for (HWND other : GroupOf(hwnd))
            if (other != hwnd && Kind(other) == BS_AUTORADIOBUTTON)
                SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
    }
    NotifyParent(hwnd, BN_CLICKED);
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    ControlData* data = DataOf(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    const DWORD kind = style & BS_TYPEMASK;
    const bool enabled = IsWindowEnabled(hwnd);
    FillRect(dc, &r, ParentBrush(hwnd, dc, WM_CTLCOLORBTN));
    HGDIOBJ oldFont = SelectControlFont(hwnd, dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const std::wstring text = WindowTextOf(hwnd);
    if (kind == BS_GROUPBOX) {
        SIZE extent{0, 0};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        RECT frame{r.left, r.top + extent.cy / 2, r.right, r.bottom};
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        RECT label{r.left + 8, r.top, r.left + 8 + extent.cx + 4, r.top + extent.cy};
        FillRect(dc, &label, ParentBrush(hwnd, dc, WM_CTLCOLORBTN));
        label.left += 2;
        DrawTextW(dc, text.c_str(), -1, &label, DT_LEFT | DT_SINGLELINE);
    } else if (IsCheck(kind) || IsRadio(kind)) {
        const int box = 13;
        const int top = (r.bottom - box) / 2;
        RECT mark{r.left, top, r.left + box, top + box};
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
        if (IsRadio(kind)) {
            Ellipse(dc, mark.left, mark.top, mark.right, mark.bottom);
            if (data && data->check == BST_CHECKED) {
                SelectObject(dc, GetStockObject(BLACK_BRUSH));
                Ellipse(dc, mark.left + 4, mark.top + 4, mark.right - 4, mark.bottom - 4);
            }
        } else {
            Rectangle(dc, mark.left, mark.top, mark.right, mark.bottom);
            if (data && data->check == BST_CHECKED) {
                for (int i = 0; i < 3; ++i) {
                    MoveToEx(dc, mark.left + 3, mark.top + 6 + i, nullptr);
                    LineTo(dc, mark.left + 5, mark.top + 8 + i);
                    LineTo(dc, mark.left + 10, mark.top + 3 + i);
                }
            } else if (data && data->check == BST_INDETERMINATE) {
                RECT inner{mark.left + 3, mark.top + 3, mark.right - 3, mark.bottom - 3};
                FillRect(dc, &inner, GetSysColorBrush(COLOR_GRAYTEXT));
            }
        }
        RECT label{r.left + box + 4, r.top, r.right, r.bottom};
        DrawTextW(dc, text.c_str(), -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (data && data->focused) {
            RECT calc = label;
            DrawTextW(dc, text.c_str(), -1, &calc, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
            RECT focus{label.left - 1, (r.bottom - (calc.bottom - calc.top)) / 2 - 1, calc.right + 1,
                       (r.bottom + (calc.bottom - calc.top)) / 2 + 1};
            DrawFocusRect(dc, &focus);
        }
    } else {
        const bool isDefault = kind == BS_DEFPUSHBUTTON;
        RECT face = r;
        if (isDefault) {
            FrameRect(dc, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            face = RECT{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
        }
        FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
        RECT edge = face;
        DrawEdge(dc, &edge, data && data->pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        RECT label = face;
        if (data && data->pushed)
            label = RECT{label.left + 1, label.top + 1, label.right + 1, label.bottom + 1};
        DrawTextW(dc, text.c_str(), -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (data && data->focused) {
            RECT focus{face.left + 3, face.top + 3, face.right - 3, face.bottom - 3};
            DrawFocusRect(dc, &focus);
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    ControlData* data = DataOf(hwnd);
    const DWORD kind = Kind(hwnd);
    switch (message) {
    case WM_GETDLGCODE:
        if (kind == BS_GROUPBOX)
            return DLGC_STATIC;
        if (IsRadio(kind))
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (kind == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (kind == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    case BM_GETCHECK:
        return data ? static_cast<LRESULT>(data->check) : 0;
    case BM_SETCHECK:
        if (data && (IsCheck(kind) || IsRadio(kind)) && data->check != wParam) {
            data->check = wParam;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case BM_GETSTATE:
        return data ? static_cast<LRESULT>(data->check) | (data->pushed ? BST_PUSHED : 0) | (data->focused ? BST_FOCUS : 0)
                    : 0;
    case BM_SETSTATE:
        if (data) {
            data->pushed = wParam != 0;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case BM_SETSTYLE: {
        const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu)));
        if (lParam)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case BM_CLICK:
        if (IsWindowEnabled(hwnd))
            Click(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        data = DataOf(hwnd); // the parent may destroy the button on BN_SETFOCUS
        if (data) {
            SetCapture(hwnd);
            data->pushed = data->tracking = true;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (data && data->tracking) {
            data->tracking = false;
            const bool inside = data->pushed;
            data->pushed = false;
            ReleaseCapture();
            InvalidateRect(hwnd, nullptr, FALSE);
            if (inside)
                Click(hwnd);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && data) {
            data->pushed = true;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && data && data->pushed) {
            data->pushed = false;
            InvalidateRect(hwnd, nullptr, FALSE);
            Click(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (data) {
            data->focused = message == WM_SETFOCUS;
            if (!data->focused)
                data->pushed = false;
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        if (GetWindowLongW(hwnd, GWL_STYLE) & BS_NOTIFY)
            NotifyParent(hwnd, message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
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
