#include "framework/comctl/CommonControlSupport.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/Cursors.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"

#include <algorithm>
#include <cstdlib>

LRESULT SendNotify(HWND control, UINT code, NMHDR* record)
{
    const auto id = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    record->hwndFrom = control;
    record->idFrom = id;
    record->code = code;
    HWND parent = GetParent(control);
    return parent ? SendMessageW(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(record)) : 0;
}

bool StillHolds(HWND control, const void* state)
{
    return IsWindow(control) && reinterpret_cast<const void*>(GetWindowLongPtrW(control, 0)) == state;
}

void RegisterStatefulClass(LPCWSTR name, WNDPROC proc, UINT style)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style | 0x4000; // CS_GLOBALCLASS
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = 8;
    wc.lpszClassName = name;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    RegisterClassExW(&wc);
}

HFONT ControlFontOr(HFONT font) { return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

int FontHeight(HWND control, HFONT font)
{
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, ControlFontOr(font));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return tm.tmHeight;
}

int TextWidth(HWND control, HFONT font, const std::wstring& text)
{
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, ControlFontOr(font));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return extent.cx;
}

SIZE ImageListSize(HIMAGELIST list)
{
    int cx = 0, cy = 0;
    if (!list || !ImageList_GetIconSize(list, &cx, &cy))
        return SIZE{0, 0};
    return SIZE{cx, cy};
}

void FillColor(HDC dc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void CopyTextOut(const std::wstring& text, LPWSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = L'\0';
}

std::wstring TextFromAnswer(LPCWSTR answer, LPCWSTR ownBuffer, int ownSize)
{
    if (!answer || answer == reinterpret_cast<LPCWSTR>(static_cast<INT_PTR>(-1)))
        return std::wstring();
    if (answer == ownBuffer)
        return std::wstring(answer, std::find(answer, answer + std::max(ownSize - 1, 0), L'\0'));
    return std::wstring(answer);
}

bool BeyondDragDistance(POINT from, POINT to)
{
    constexpr int kDragDistance = 4;
    return std::abs(to.x - from.x) > kDragDistance || std::abs(to.y - from.y) > kDragDistance;
}

UINT ToggledCheckState(UINT state)
{
    const UINT index = (state & 0xF000u) >> 12;
    return (state & ~0xF000u) | ((index == 2 ? 1u : 2u) << 12);
}
