#include "framework/comctl/ControlData.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"
#include "framework/user/WrappedWidget.h"

ControlData* DataOf(HWND hwnd) { return reinterpret_cast<ControlData*>(GetWindowLongPtrW(hwnd, 0)); }

void AttachData(HWND hwnd)
{
    if (!DataOf(hwnd))
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new ControlData));
}

void FreeData(HWND hwnd)
{
    delete DataOf(hwnd);
    SetWindowLongPtrW(hwnd, 0, 0);
}

void NotifyParent(HWND hwnd, WORD code)
{
    HWND parent = GetParent(hwnd);
    if (parent)
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code),
                     reinterpret_cast<LPARAM>(hwnd));
}

HBRUSH ParentBrush(HWND hwnd, HDC dc, UINT ctlColorMessage)
{
    HWND parent = GetParent(hwnd);
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(hwnd)))
                        : nullptr;
    return brush ? ResolveBrush(brush) : GetSysColorBrush(ctlColorMessage == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE);
}

void ValidateWithoutPainting(HWND hwnd)
{
    PAINTSTRUCT ps;
    if (BeginPaint(hwnd, &ps))
        EndPaint(hwnd, &ps);
}

HGDIOBJ SelectControlFont(HWND hwnd, HDC dc)
{
    ControlData* data = DataOf(hwnd);
    HFONT font = data && data->font ? data->font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return SelectObject(dc, font);
}

bool HandleCommonControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM, LRESULT* result)
{
    switch (message) {
    case WM_NCCREATE:
        AttachData(hwnd);
        return false; // DefWindowProc stores the text
    case WM_NCDESTROY:
        FreeData(hwnd);
        *result = 0;
        return true;
    case WM_SETFONT:
        if (ControlData* data = DataOf(hwnd))
            data->font = reinterpret_cast<HFONT>(wParam);
        ApplyWrappedFont(hwnd, reinterpret_cast<HFONT>(wParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        *result = 0;
        return true;
    case WM_GETFONT: {
        ControlData* data = DataOf(hwnd);
        *result = reinterpret_cast<LRESULT>(data ? data->font : nullptr);
        return true;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        *result = 0;
        return true;
    case WM_ERASEBKGND:
        *result = 1; // each control paints its whole area
        return true;
    default:
        return false;
    }
}
