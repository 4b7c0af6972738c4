#include "commonui/window/WindowHelpers.h"

#include "framework/gdi/DeviceContext.h"
#include "framework/user/MessageQueue.h"
#include "framework/user/Metrics.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <algorithm>

RECT VirtualScreenRect()
{
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void CenterWindowOnParent(HWND window, HWND parent)
{
    if (!IsWindow(window))
        return;
    if (!parent)
        parent = GetParent(window);
    RECT around{};
    if (parent && IsWindow(parent) && !IsIconic(parent))
        GetWindowRect(parent, &around);
    else
        around = VirtualScreenRect();
    RECT own{};
    GetWindowRect(window, &own);
    // The extent counts both edges, as the program always has.
    const LONG width = own.right - own.left + 1;
    const LONG height = own.bottom - own.top + 1;
    LONG x = (around.left + around.right) / 2 - width / 2;
    LONG y = (around.top + around.bottom) / 2 - height / 2;
    const RECT screen = VirtualScreenRect();
    const LONG screenWidth = screen.right - screen.left;
    const LONG screenHeight = screen.bottom - screen.top;
    x = std::max<LONG>(0, std::min<LONG>(x, screenWidth - width));
    y = std::max<LONG>(0, std::min<LONG>(y, screenHeight - height));
    POINT topLeft{x, y};
    if (HWND windowParent = GetParent(window); windowParent && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
        ScreenToClient(windowParent, &topLeft);
    SetWindowPos(window, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool SetWindowStyleBits(HWND window, DWORD mask, DWORD bits)
{
    if (!IsWindow(window))
        return false;
    const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    SetWindowLongW(window, GWL_STYLE, static_cast<LONG>((style & ~mask) | (bits & mask)));
    return true;
}

BOOL SendToEachWindowProc(HWND window, LPARAM record)
{
    if (const auto* r = reinterpret_cast<const BroadcastRecord*>(record))
        SendMessageW(window, r->message, r->wParam, r->lParam);
    return TRUE;
}

BOOL SendToOwnedWindowProc(HWND window, LPARAM record)
{
    const auto* r = reinterpret_cast<const BroadcastRecord*>(record);
    if (r && GetWindow(window, GW_OWNER) == r->owner)
        SendMessageW(window, r->message, r->wParam, r->lParam);
    return TRUE;
}

BOOL InvalidateEachWindowProc(HWND window, LPARAM)
{
    InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

void BroadcastSysColorChange(HWND window)
{
    BroadcastRecord record{window, WM_SYSCOLORCHANGE, 0, 0};
    if (IsWindow(window))
        EnumChildWindows(window, &SendToEachWindowProc, reinterpret_cast<LPARAM>(&record));
    struct Others {
        HWND except;
        BroadcastRecord* record;
    } others{window, &record};
    EnumThreadWindows(
        CurrentThreadIdForWindows(),
        [](HWND top, LPARAM data) -> BOOL {
            const auto* o = reinterpret_cast<const Others*>(data);
            if (top != o->except)
                SendToEachWindowProc(top, reinterpret_cast<LPARAM>(o->record));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&others));
}

void CenterFocusedListItem(HWND listView)
{
    const auto focused = static_cast<int>(SendMessageW(listView, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    if (focused < 0)
        return;
    int target = focused;
    const DWORD view = static_cast<DWORD>(GetWindowLongPtrW(listView, GWL_STYLE)) & LVS_TYPEMASK;
    if (view != LVS_ICON) {
        const auto perPage = static_cast<int>(SendMessageW(listView, LVM_GETCOUNTPERPAGE, 0, 0));
        const auto count = static_cast<int>(SendMessageW(listView, LVM_GETITEMCOUNT, 0, 0));
        target = std::min(focused + std::max(perPage, 0) / 2, std::max(count - 1, focused));
    }
    SendMessageW(listView, LVM_ENSUREVISIBLE, static_cast<WPARAM>(target), FALSE);
}
