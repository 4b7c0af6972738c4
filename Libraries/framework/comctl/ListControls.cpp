#include "framework/comctl/ControlData.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"

#include <algorithm>
#include <cwctype>

static bool SameTextIgnoringCase(const std::wstring& a, const std::wstring& b);

namespace {

constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_DOWN = 0x28;
constexpr int kItemHeight = 16;

// The string-list messages that list boxes and combo boxes share; the
// combo box's numbers map onto the list box's.
bool HandleListMessage(HWND hwnd, ControlData& d, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto count = static_cast<int>(d.items.size());
    auto validIndex = [&](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count; };
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        std::wstring text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        int at = message == LB_ADDSTRING || static_cast<int>(wParam) < 0 ? count : static_cast<int>(wParam);
        if (at > count) {
            *result = LB_ERR;
            return true;
        }
        d.items.insert(d.items.begin() + at, {std::move(text), 0});
        if (d.current >= at)
            ++d.current;
        *result = at;
        break;
    }
    case LB_DELETESTRING:
        if (!validIndex(wParam)) {
            *result = LB_ERR;
            return true;
        }
        d.items.erase(d.items.begin() + static_cast<int>(wParam));
        if (d.current == static_cast<int>(wParam))
            d.current = -1;
        else if (d.current > static_cast<int>(wParam))
            --d.current;
        *result = static_cast<LRESULT>(d.items.size());
        break;
    case LB_RESETCONTENT:
        d.items.clear();
        d.current = -1;
        *result = 0;
        break;
    case LB_GETCOUNT:
        *result = count;
        return true;
    case LB_SETCURSEL:
        d.current = validIndex(wParam) ? static_cast<int>(wParam) : -1;
        *result = d.current < 0 && static_cast<int>(wParam) != -1 ? LB_ERR : d.current;
        break;
    case LB_GETCURSEL:
        *result = d.current;
        return true;
    case LB_GETTEXTLEN:
        *result = validIndex(wParam) ? static_cast<LRESULT>(d.items[wParam].first.size()) : LB_ERR;
        return true;
    case LB_GETTEXT: {
        if (!validIndex(wParam) || !lParam) {
            *result = LB_ERR;
            return true;
        }
        const std::wstring& text = d.items[wParam].first;
        std::copy(text.begin(), text.end(), reinterpret_cast<wchar_t*>(lParam));
        reinterpret_cast<wchar_t*>(lParam)[text.size()] = L'\0';
        *result = static_cast<LRESULT>(text.size());
        return true;
    }
    case LB_GETITEMDATA:
        *result = validIndex(wParam) ? d.items[wParam].second : LB_ERR;
        return true;
    case LB_SETITEMDATA:
        if (!validIndex(wParam)) {
            *result = LB_ERR;
            return true;
        }
        d.items[wParam].second = lParam;
        *result = 0;
        return true;
    case LB_FINDSTRINGEXACT: {
        const std::wstring wanted = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        const int start = static_cast<int>(wParam) < 0 ? 0 : static_cast<int>(wParam) + 1;
        *result = LB_ERR;
        for (int k = 0; k < count; ++k) {
            const int i = (start + k) % std::max(count, 1);
            if (SameTextIgnoringCase(d.items[static_cast<size_t>(i)].first, wanted)) {
                *result = i;
                break;
            }
        }
        return true;
    }
    default:
        return false;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

UINT ListMessageOfCombo(UINT message)
{
    switch (message) {
    case CB_ADDSTRING:
        return LB_ADDSTRING;
    case CB_INSERTSTRING:
        return LB_INSERTSTRING;
    case CB_DELETESTRING:
        return LB_DELETESTRING;
    case CB_RESETCONTENT:
        return LB_RESETCONTENT;
    case CB_GETCOUNT:
        return LB_GETCOUNT;
    case CB_SETCURSEL:
        return LB_SETCURSEL;
    case CB_GETCURSEL:
        return LB_GETCURSEL;
    case CB_GETLBTEXT:
        return LB_GETTEXT;
    case CB_GETLBTEXTLEN:
        return LB_GETTEXTLEN;
    case CB_GETITEMDATA:
        return LB_GETITEMDATA;
    case CB_SETITEMDATA:
        return LB_SETITEMDATA;
    case CB_FINDSTRINGEXACT:
        return LB_FINDSTRINGEXACT;
    default:
        return 0;
    }
}

void PaintList(HWND hwnd, bool combo)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    ControlData* d = DataOf(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, ParentBrush(hwnd, dc, combo ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX));
    HGDIOBJ oldFont = SelectControlFont(hwnd, dc);
    SetBkMode(dc, TRANSPARENT);
    if (combo) {
        RECT text{r.left + 3, r.top, r.right - 18, r.bottom};
        if (d && d->current >= 0)
            DrawTextW(dc, d->items[static_cast<size_t>(d->current)].first.c_str(), -1, &text,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        RECT button{r.right - 17, r.top, r.right, r.bottom};
        FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &button, EDGE_RAISED, BF_RECT);
        const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
        for (int i = 0; i < 4; ++i) {
            MoveToEx(dc, cx - 3 + i, cy - 2 + i, nullptr);
            LineTo(dc, cx + 4 - i, cy - 2 + i);
        }
    } else if (d) {
        for (size_t i = 0; i < d->items.size(); ++i) {
            RECT row{r.left, r.top + static_cast<LONG>(i) * kItemHeight, r.right, r.top + static_cast<LONG>(i + 1) * kItemHeight};
            if (row.top >= r.bottom)
                break;
            const bool selected = static_cast<int>(i) == d->current;
            if (selected)
                FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            row.left += 2;
            DrawTextW(dc, d->items[i].first.c_str(), -1, &row, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

// Arrow keys move the selection and tell the parent.
bool MoveSelection(HWND hwnd, ControlData& d, WPARAM key, WORD notice)
{
    if (key != VK_UP && key != VK_DOWN)
        return false;
    const int count = static_cast<int>(d.items.size());
    if (count == 0)
        return true;
    const int next = std::clamp(d.current + (key == VK_DOWN ? 1 : -1), 0, count - 1);
    if (next != d.current) {
        d.current = next;
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyParent(hwnd, notice);
    }
    return true;
}

} // namespace

static bool SameTextIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
           });
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    ControlData* d = DataOf(hwnd);
    if (d && HandleListMessage(hwnd, *d, message, wParam, lParam, &result))
        return result;
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        if (d)
            MoveSelection(hwnd, *d, wParam, LBN_SELCHANGE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        if (d) {
            const int index = GET_Y_LPARAM(lParam) / kItemHeight;
            if (index >= 0 && index < static_cast<int>(d->items.size()) && index != d->current) {
                d->current = index;
                InvalidateRect(hwnd, nullptr, TRUE);
                if (GetWindowLongW(hwnd, GWL_STYLE) & 0x0001 /* LBS_NOTIFY */)
                    NotifyParent(hwnd, LBN_SELCHANGE);
            }
        }
        return 0;
    case WM_PAINT:
        PaintList(hwnd, false);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    ControlData* d = DataOf(hwnd);
    if (const UINT listMessage = ListMessageOfCombo(message); listMessage && d) {
        HandleListMessage(hwnd, *d, listMessage, wParam, lParam, &result);
        return result;
    }
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_GETTEXTLENGTH:
    case WM_GETTEXT:
        // A drop-down list shows its current item as its text.
        if (d && (GetWindowLongW(hwnd, GWL_STYLE) & 0x3) == 0x3) {
            const std::wstring text = d->current >= 0 ? d->items[static_cast<size_t>(d->current)].first : L"";
            if (message == WM_GETTEXTLENGTH)
                return static_cast<LRESULT>(text.size());
            if (!lParam || wParam == 0)
                return 0;
            const size_t n = std::min<size_t>(text.size(), wParam - 1);
            std::copy_n(text.begin(), n, reinterpret_cast<wchar_t*>(lParam));
            reinterpret_cast<wchar_t*>(lParam)[n] = L'\0';
            return static_cast<LRESULT>(n);
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        if (d)
            MoveSelection(hwnd, *d, wParam, CBN_SELCHANGE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        NotifyParent(hwnd, CBN_DROPDOWN);
        return 0;
    case WM_PAINT:
        PaintList(hwnd, true);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
