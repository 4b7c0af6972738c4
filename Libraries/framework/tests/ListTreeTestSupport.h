#pragma once
// Helpers of the header, list-view and tree-view tests.
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"

#include <functional>

// Paints the window's client area into a memory DC of the given size
// (WM_PRINTCLIENT, the window's own procedures) and lets `look` read it.
inline void PrintClient(HWND hwnd, int width, int height, const std::function<void(HDC)>& look = nullptr)
{
    HDC print = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateBitmap(width, height, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(print, surface);
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(print), PRF_CLIENT);
    if (look)
        look(print);
    SelectObject(print, old);
    DeleteObject(surface);
    DeleteDC(print);
}
