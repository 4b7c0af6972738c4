#include "framework/comctl/ControlData.h"

#include "framework/gdi/Drawing.h"
#include "framework/ole/Clipboard.h"
#include "framework/win/Utf16.h"
#include "globalmem/GlobalMemory.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

namespace {

constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DELETE = 0x2E;

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

// Replaces the selection with `text`, within the length limit.
void ReplaceSelection(HWND hwnd, ControlData& d, const std::wstring& insert, bool notify)
{
    std::wstring text = WindowTextOf(hwnd);
    const size_t start = std::min<size_t>(std::min(d.selStart, d.selEnd), text.size());
    const size_t end = std::min<size_t>(std::max(d.selStart, d.selEnd), text.size());
    std::wstring piece = insert;
    const size_t room = d.limit > text.size() - (end - start) ? d.limit - (text.size() - (end - start)) : 0;
    const bool cut = piece.size() > room;
    piece.resize(std::min(piece.size(), room));
    text.replace(start, end - start, piece);
    DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    d.selStart = d.selEnd = static_cast<DWORD>(start + piece.size());
    InvalidateRect(hwnd, nullptr, TRUE);
    if (notify) {
        NotifyParent(hwnd, EN_UPDATE);
        NotifyParent(hwnd, EN_CHANGE);
        if (cut)
            NotifyParent(hwnd, EN_MAXTEXT);
    }
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    ControlData* d = DataOf(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    const bool readOnly = (Style(hwnd) & ES_READONLY) || !IsWindowEnabled(hwnd);
    FillRect(dc, &r, readOnly ? GetSysColorBrush(COLOR_BTNFACE) : ParentBrush(hwnd, dc, WM_CTLCOLOREDIT));
    HGDIOBJ oldFont = SelectControlFont(hwnd, dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    std::wstring text = WindowTextOf(hwnd);
    if (Style(hwnd) & ES_PASSWORD)
        text.assign(text.size(), L'*');
    RECT area{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    const bool multi = Style(hwnd) & ES_MULTILINE;
    if (d && d->focused && !multi && d->selStart != d->selEnd) {
        const size_t a = std::min<size_t>(std::min(d->selStart, d->selEnd), text.size());
        const size_t b = std::min<size_t>(std::max(d->selStart, d->selEnd), text.size());
        SIZE before{0, 0}, upto{0, 0};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(a), &before);
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(b), &upto);
        RECT selection{area.left + before.cx, area.top, area.left + upto.cx, area.bottom};
        FillRect(dc, &selection, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    DrawTextW(dc, text.c_str(), -1, &area,
              DT_NOPREFIX | (multi ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER) |
                  ((Style(hwnd) & ES_CENTER) ? DT_CENTER : (Style(hwnd) & ES_RIGHT) ? DT_RIGHT : DT_LEFT));
    if (d && d->focused && !multi) {
        SIZE before{0, 0};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(std::min<size_t>(d->selEnd, text.size())), &before);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        const int caretTop = (r.bottom - tm.tmHeight) / 2;
        RECT caret{area.left + before.cx, caretTop, area.left + before.cx + 1, caretTop + tm.tmHeight};
        FillRect(dc, &caret, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

std::wstring SelectedText(HWND hwnd, const ControlData& d)
{
    const std::wstring text = WindowTextOf(hwnd);
    const size_t start = std::min<size_t>(std::min(d.selStart, d.selEnd), text.size());
    const size_t end = std::min<size_t>(std::max(d.selStart, d.selEnd), text.size());
    return text.substr(start, end - start);
}

void CopySelection(HWND hwnd, const ControlData& d)
{
    if (Style(hwnd) & ES_PASSWORD)
        return; // a password never leaves the control
    const std::u16string units = Utf16FromWide(SelectedText(hwnd, d));
    if (units.empty() || !OpenClipboard(hwnd))
        return;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (units.size() + 1) * 2);
    if (void* p = block ? GlobalLock(block) : nullptr) {
        std::memcpy(p, units.c_str(), (units.size() + 1) * 2);
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
    }
    CloseClipboard();
}

std::wstring ClipboardText(HWND hwnd)
{
    std::wstring out;
    if (!OpenClipboard(hwnd))
        return out;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        const auto* units = static_cast<const char16_t*>(GlobalLock(block));
        const size_t count = GlobalSize(block) / 2;
        if (units) {
            size_t length = 0;
            while (length < count && units[length])
                ++length;
            out = WideFromUtf16(units, length);
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return out;
}

} // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    ControlData* d = DataOf(hwnd);
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
               ((Style(hwnd) & ES_MULTILINE) && (Style(hwnd) & ES_WANTRETURN) ? DLGC_WANTALLKEYS : 0);
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
        if (d)
            d->selStart = d->selEnd = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyParent(hwnd, EN_CHANGE);
        return r;
    }
    case EM_GETSEL:
        if (!d)
            return 0;
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = d->selStart;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = d->selEnd;
        return MAKELONG(static_cast<WORD>(d->selStart), static_cast<WORD>(d->selEnd));
    case EM_SETSEL:
        if (d) {
            const auto length = static_cast<DWORD>(WindowTextOf(hwnd).size());
            const auto from = static_cast<long long>(static_cast<LONG_PTR>(wParam));
            const auto to = static_cast<long long>(lParam);
            if (from < 0) {
                d->selStart = d->selEnd = length; // -1 removes the selection
            } else {
                d->selStart = static_cast<DWORD>(std::min<long long>(from, length));
                d->selEnd = to < 0 ? length : static_cast<DWORD>(std::min<long long>(to, length));
            }
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case EM_REPLACESEL:
        if (d && lParam)
            ReplaceSelection(hwnd, *d, reinterpret_cast<LPCWSTR>(lParam), true);
        return 0;
    case EM_SETLIMITTEXT:
        if (d)
            d->limit = wParam ? wParam : 0x7FFFFFFE;
        return 0;
    case EM_GETLIMITTEXT:
        return d ? static_cast<LRESULT>(d->limit) : 0;
    case EM_SETREADONLY: {
        const DWORD style = Style(hwnd);
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case WM_COPY:
        if (d)
            CopySelection(hwnd, *d);
        return 0;
    case WM_CUT:
    case WM_CLEAR:
        if (d && !(Style(hwnd) & ES_READONLY)) {
            if (message == WM_CUT)
                CopySelection(hwnd, *d);
            ReplaceSelection(hwnd, *d, L"", true);
        }
        return 0;
    case WM_PASTE:
        if (d && !(Style(hwnd) & ES_READONLY)) {
            std::wstring text = ClipboardText(hwnd);
            if (!(Style(hwnd) & ES_MULTILINE))
                text = text.substr(0, text.find_first_of(L"\r\n"));
            ReplaceSelection(hwnd, *d, text, true);
        }
        return 0;
    case WM_CHAR: {
        if (!d)
            return 0;
        const auto ch = static_cast<wchar_t>(wParam);
        // Ctrl+A, C, V, X arrive as control characters.
        switch (ch) {
        case 1:
            SendMessageW(hwnd, EM_SETSEL, 0, -1);
            return 0;
        case 3:
            SendMessageW(hwnd, WM_COPY, 0, 0);
            return 0;
        case 22:
            SendMessageW(hwnd, WM_PASTE, 0, 0);
            return 0;
        case 24:
            SendMessageW(hwnd, WM_CUT, 0, 0);
            return 0;
        default:
            break;
        }
        if (Style(hwnd) & ES_READONLY)
            return 0;
        if (ch == VK_BACK) {
            if (d->selStart == d->selEnd && d->selStart > 0)
                --d->selStart;
            ReplaceSelection(hwnd, *d, L"", true);
        } else if (ch >= 0x20 && ch != 0x7F) {
            if ((Style(hwnd) & ES_NUMBER) && !std::iswdigit(static_cast<wint_t>(ch)))
                return 0;
            ReplaceSelection(hwnd, *d, std::wstring(1, ch), true);
        } else if (ch == L'\r' && (Style(hwnd) & ES_MULTILINE)) {
            ReplaceSelection(hwnd, *d, L"\r\n", true);
        }
        return 0;
    }
    case WM_KEYDOWN: {
        if (!d)
            return 0;
        const auto length = static_cast<DWORD>(WindowTextOf(hwnd).size());
        switch (wParam) {
        case VK_LEFT:
            d->selStart = d->selEnd = d->selEnd > 0 ? d->selEnd - 1 : 0;
            break;
        case VK_RIGHT:
            d->selStart = d->selEnd = std::min(d->selEnd + 1, length);
            break;
        case VK_HOME:
            d->selStart = d->selEnd = 0;
            break;
        case VK_END:
            d->selStart = d->selEnd = length;
            break;
        case VK_DELETE:
            if (!(Style(hwnd) & ES_READONLY)) {
                if (d->selStart == d->selEnd)
                    d->selEnd = std::min(d->selEnd + 1, length);
                ReplaceSelection(hwnd, *d, L"", true);
            }
            break;
        default:
            return 0;
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (d)
            d->focused = message == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
        return 0;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
