#pragma once
// Layered top-level windows (WS_EX_LAYERED): a translucent host that shows
// a premultiplied 32-bit image given by UpdateLayeredWindow instead of
// painting, or an ordinary window with one opacity for all of it
// (SetLayeredWindowAttributes).
#include "framework/gdi/DibTransfer.h"
#include "framework/win/WinDefs.h"

#include <QImage>

constexpr DWORD ULW_COLORKEY = 0x1;
constexpr DWORD ULW_ALPHA = 0x2;
constexpr DWORD ULW_OPAQUE = 0x4;
constexpr DWORD LWA_COLORKEY = 0x1;
constexpr DWORD LWA_ALPHA = 0x2;

// Shows `size` pixels of the 32-bit bitmap selected into `source` from
// `sourceAt` (null: 0,0), at `at` on the screen (null: where the window is),
// blended by `blend` (ULW_ALPHA), with `key` transparent (ULW_COLORKEY), or
// opaque (ULW_OPAQUE). `screen` is not used. FALSE for a window that is not
// layered or a source without a 32-bit bitmap.
BOOL UpdateLayeredWindow(HWND hwnd, HDC screen, const POINT* at, const SIZE* size, HDC source, const POINT* sourceAt,
                         COLORREF key, const BLENDFUNCTION* blend, DWORD flags);
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);

// The image a layered window shows (null when it paints as usual).
QImage LayeredImageOf(HWND hwnd);
// Forgets the window's image and attributes (at destruction).
void ForgetLayeredWindow(HWND hwnd);
