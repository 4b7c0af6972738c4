#pragma once
// Scrolling a window's client area: the pixels already drawn are moved in
// the window's backing store and only the area the move uncovered is
// painted again.
#include "framework/gdi/GdiObjects.h"
#include "framework/win/WinDefs.h"

constexpr UINT SW_SCROLLCHILDREN = 0x0001;
constexpr UINT SW_INVALIDATE = 0x0002;
constexpr UINT SW_ERASE = 0x0004;
constexpr UINT SW_SMOOTHSCROLL = 0x0010;

// Scrolls the part of the client area inside `scroll` (null: all of it),
// limited to `clip` (null: no limit), by dx, dy. The uncovered area goes to
// `update` and its bounds to `updateRect` when given, and is invalidated
// with SW_INVALIDATE. SW_SCROLLCHILDREN moves the child windows that lie
// in the scrolled area (all of them when `scroll` is null) by dx, dy.
// Returns the uncovered area's region type, or RGN_ERROR.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect,
                   UINT flags);
// The same with the uncovered area invalidated and erased; the children
// move along when `scroll` is null.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);
