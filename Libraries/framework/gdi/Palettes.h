#pragma once
// Logical palettes and the colour tables of DIB sections. Palettes are kept
// as objects for the code that builds and hands them round; drawing is
// always in true colour here, so realising one changes nothing on screen.
#include "framework/win/WinDefs.h"
#include "platform/BitmapRecords.h"

constexpr DWORD OBJ_PAL = 5;

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
static_assert(sizeof(PALETTEENTRY) == 4);

struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
static_assert(sizeof(LOGPALETTE) == 8);

// Version 0x300 with 1 to 256 entries, else null.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// Copies up to `count` entries from `start`; with null `entries`, the
// palette's entry count. 0 for a handle that is not a palette.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
// The colour table of the DIB section selected into the context, from
// `start`; the number of entries copied (0 without a palette-based section).
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);
