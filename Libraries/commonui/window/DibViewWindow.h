#pragma once
// "DibViewWndClass": a small window that shows one device-independent
// bitmap stretched over its client area (button face when it has none).
//   1025  wParam: BITMAPINFO*, lParam: the pixel rows (both stay the sender's)
//   1026  lParam: a movable global block holding a packed DIB (kept locked)
//   1027  lParam: RECT* — sizes the window to the bitmap (at most the
//         rectangle, plus 4) and centres it there; 0 without a bitmap
#include "framework/win/WinDefs.h"

constexpr UINT DVM_SETDIB = 1025;
constexpr UINT DVM_SETPACKEDDIB = 1026;
constexpr UINT DVM_FITTORECT = 1027;

bool RegisterDibViewClass(HINSTANCE instance);
