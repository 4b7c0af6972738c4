#include "framework/comctl/ControlNotify.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/Cursors.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"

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
