#pragma once
// Scrolling a window's client area with the uncovered part painted at once.
#include "framework/win/WinDefs.h"

// Scrolls the client area (inside `rect` when given) by dx, dy. When the
// uncovered area lies within the strips that the scroll opens along the
// edges (left or right for dx, top or bottom for dy), each strip is
// invalidated without erase and painted at once, one after the other;
// otherwise the whole uncovered area is, in one go.
void ScrollWindowAndInvalidate(HWND window, int dx, int dy, const RECT* rect);
