#include "commonui/window/DibViewWindow.h"

#include "framework/gdi/DeviceContext.h"
#include "framework/gdi/DibTransfer.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"
#include "globalmem/GlobalMemory.h"
#include "platform/PackedDib.h"

#include <algorithm>
#include <cstring>

namespace {

struct DibViewState {
    HWND hwnd = nullptr;
    HBITMAP bitmap = nullptr; // never set here; deleted when present
    const BITMAPINFO* info = nullptr;
    const void* rows = nullptr;
};

DibViewState* StateOf(HWND hwnd) { return reinterpret_cast<DibViewState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

LRESULT SetDib(HWND hwnd, DibViewState& state, const BITMAPINFO* info, const void* rows)
{
    if (state.bitmap) {
        DeleteObject(state.bitmap);
        state.bitmap = nullptr;
    }
    state.info = info;
    state.rows = rows;
    InvalidateRect(hwnd, nullptr, TRUE);
    return 1;
}

// The rows of a packed DIB, after its header and colour table; null when
// the block is too small for what its header says.
const void* RowsOfPackedDib(const BYTE* data, SIZE_T size)
{
    PackedDibLayout layout;
    return CheckPackedDib(data, size, &layout) ? data + layout.bitsOffset : nullptr;
}

void Paint(HWND hwnd, const DibViewState& state)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    if (!dc)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    if (state.info && state.rows) {
        const BITMAPINFOHEADER& h = state.info->bmiHeader;
        const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
        StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, h.biWidth, height, state.rows, state.info,
                      DIB_RGB_COLORS, SRCCOPY);
    } else {
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    }
    EndPaint(hwnd, &paint);
}

LRESULT FitToRect(HWND hwnd, const DibViewState& state, const RECT* bounds)
{
    if (!bounds || !state.info)
        return 0;
    const BITMAPINFOHEADER& h = state.info->bmiHeader;
    const LONG boundsWidth = bounds->right - bounds->left;
    const LONG boundsHeight = bounds->bottom - bounds->top;
    const LONG width = std::min<LONG>(h.biWidth, boundsWidth) + 4;
    const LONG height = std::min<LONG>(h.biHeight < 0 ? -h.biHeight : h.biHeight, boundsHeight) + 4;
    SetWindowPos(hwnd, nullptr, bounds->left + (boundsWidth - width) / 2, bounds->top + (boundsHeight - height) / 2,
                 width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}

LRESULT DibViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DibViewState* state = StateOf(hwnd);
    switch (message) {
    case WM_CREATE: {
        auto* made = new DibViewState;
        made->hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made));
        return 0;
    }
    case WM_NCDESTROY:
        if (state) {
            if (state->bitmap)
                DeleteObject(state->bitmap);
            delete state;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case DVM_SETDIB:
        return state ? SetDib(hwnd, *state, reinterpret_cast<const BITMAPINFO*>(wParam),
                              reinterpret_cast<const void*>(lParam))
                     : 0;
    case DVM_SETPACKEDDIB: {
        HGLOBAL block = reinterpret_cast<HGLOBAL>(lParam);
        const auto* data = static_cast<const BYTE*>(GlobalLock(block));
        if (!state || !data)
            return 0;
        const void* rows = RowsOfPackedDib(data, GlobalSize(block));
        if (!rows)
            return 0;
        return SetDib(hwnd, *state, reinterpret_cast<const BITMAPINFO*>(data), rows);
    }
    case DVM_FITTORECT:
        return state ? FitToRect(hwnd, *state, reinterpret_cast<const RECT*>(lParam)) : 0;
    case WM_PAINT:
        if (state) {
            Paint(hwnd, *state);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

bool RegisterDibViewClass(HINSTANCE instance)
{
    if (FindWindowClass(L"DibViewWndClass"))
        return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &DibViewProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"DibViewWndClass";
    return RegisterClassExW(&wc) != 0;
}
