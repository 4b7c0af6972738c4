#pragma once
// Small drawing chores on bitmaps, colours and rectangles.
#include "platform/BitmapRecords.h"
#include "framework/win/WinDefs.h"

// A new bitmap holding the rectangle copied from `bitmap`; the caller
// deletes it. Null when the copy cannot be made.
HBITMAP CopyBitmapRect(HBITMAP bitmap, int x, int y, int width, int height);
// Multiplies blue, green and red by alpha / 255 in a 32-bit DIB section;
// false (nothing changed) for any other bitmap.
bool PremultiplyAlpha(HBITMAP bitmap);
// Each channel moves toward white by `amount` (0 < amount <= 1, else the
// colour is returned unchanged).
COLORREF LightenColor(COLORREF color, double amount);
// The colour table's size in bytes for a core or info header.
WORD GetDibPaletteSize(const void* header);
// A copy with left/right and top/bottom swapped where reversed.
void NormalizeRect(RECT* out, const RECT* rect);
// Normalises `rect` in place, clips it to the bounds and copies it out.
void NormalizeAndClipRect(RECT* out, RECT* rect, int left, int top, int right, int bottom);
// The screen's colour depth (15 counts as 16, above 24 as 24); 0 without
// a screen.
int GetScreenBitsPerPixel();
