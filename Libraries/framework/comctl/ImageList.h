#pragma once
// Image lists: equally sized images kept side by side in one 32-bit
// top-down DIB section (premultiplied B, G, R, A), one image below the
// other. A masked list keeps its mask as the alpha of each pixel, so a
// transparent draw leaves the background alone. Handles are index +
// generation: a destroyed list's handle is refused.
#include "framework/gdi/Drawing.h"
#include "framework/gdi/Icons.h"

struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLORDDB = 0x00FE;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_MASK = 0x0010;
constexpr UINT ILD_IMAGE = 0x0020;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_BLEND = ILD_BLEND50;

constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// A new list with the same images, size, flags and background colour.
HIMAGELIST ImageList_Duplicate(HIMAGELIST list);

constexpr UINT ILCF_MOVE = 0x0;
constexpr UINT ILCF_SWAP = 0x1;
// Copies image `source` over image `destination` (ILCF_MOVE) or swaps the
// two (ILCF_SWAP), mask included. As on Windows, both must be of one list.
BOOL ImageList_Copy(HIMAGELIST destinationList, int destination, HIMAGELIST sourceList, int source, UINT flags);

int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);

// Each adds as many images as the bitmap is wide (width / cx) and returns
// the index of the first, or -1. A mask bit of 1 (white) is transparent;
// AddMasked makes the pixels of `maskColor` transparent.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// index -1 appends; returns the index written, or -1.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
// index -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST list, int index);
inline BOOL ImageList_RemoveAll(HIMAGELIST list) { return ImageList_Remove(list, -1); }

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// dx, dy of 0 draw the whole image; `background` (CLR_DEFAULT: the list's
// colour, CLR_NONE: none) fills the transparent part unless ILD_TRANSPARENT;
// `foreground` (CLR_DEFAULT: the highlight colour) is the blend colour of
// ILD_SELECTED and ILD_FOCUS.
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style);
// A new icon of the image; the caller destroys it.
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);

// The image as premultiplied ARGB (a copy); a null image for a bad handle
// or index.
QImage ImageListImage(HIMAGELIST list, int index);
