#pragma once
// Moving pixels between DIB memory and device contexts, per-pixel alpha
// blending and gradients.
#include "framework/gdi/Drawing.h"

struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};
constexpr BYTE AC_SRC_OVER = 0x00;
constexpr BYTE AC_SRC_ALPHA = 0x01;

using COLOR16 = USHORT;
struct TRIVERTEX {
    LONG x;
    LONG y;
    COLOR16 Red;
    COLOR16 Green;
    COLOR16 Blue;
    COLOR16 Alpha;
};
static_assert(sizeof(TRIVERTEX) == 16);
struct GRADIENT_RECT {
    ULONG UpperLeft;
    ULONG LowerRight;
};
struct GRADIENT_TRIANGLE {
    ULONG Vertex1;
    ULONG Vertex2;
    ULONG Vertex3;
};
constexpr ULONG GRADIENT_FILL_RECT_H = 0;
constexpr ULONG GRADIENT_FILL_RECT_V = 1;
constexpr ULONG GRADIENT_FILL_TRIANGLE = 2;

// The source's premultiplied alpha (AC_SRC_ALPHA) and the constant alpha
// blend over the destination; in a 32-bit DIB section the destination
// alpha is blended too (Src.A + (1 - Src.A) * Dst.A).
BOOL AlphaBlend(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                BLENDFUNCTION blend);
// Rectangles (horizontal or vertical) or triangles, channel by channel from
// the 16-bit vertex colours; a triangle's pixels take the mix of its corners'
// colours by their distance (barycentric). Only what the DC shows is filled,
// however large the figures.
BOOL GradientFill(HDC dc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount, ULONG mode);
BOOL TransparentBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                    UINT transparent);

// A source rectangle of a bottom-up DIB is counted from its bottom row, as
// GDI does.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop);
// Only whole images (start 0, every row given).
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT startScan, UINT scanLines,
                      const void* bits, const BITMAPINFO* info, UINT usage);
// With null `bits`, fills in the header for the bitmap; otherwise copies
// rows [start, start + lines) (from the bottom for a bottom-up request) as
// 24- or 32-bit pixels in the layout the header asks for.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
