#pragma once
// The one check of a packed device-independent bitmap (a header, its colour
// table or bit-field masks, then the rows) before anyone reads it. Packed
// bitmaps come from files, resources, the clipboard and plug-in modules, so
// every reader goes through here before it trusts a field.
#include "platform/BitmapRecords.h"

// Private compression codes of the image buffers. They travel in packed
// bitmaps and record files; their rows are uncompressed.
constexpr DWORD BI_GREY16 = 1000;      // 16-bit grey samples
constexpr DWORD BI_DEEPCOLOR = 1001;   // 16 bits per channel
constexpr DWORD BI_ALIGNED32 = 1002;   // 32-bit rows padded to 16 bytes

struct PackedDibLayout {
    BITMAPINFOHEADER header{};  // the first 40 bytes, copied out
    SIZE_T colorEntries = 0;    // entries of the colour table
    SIZE_T tableOffset = 0;     // where masks or the table start
    SIZE_T bitsOffset = 0;      // where the rows (or compressed bits) start
    SIZE_T stride = 0;          // bytes per row; 0 for compressed bits
    SIZE_T rows = 0;            // |biHeight|
    SIZE_T bitsBytes = 0;       // bytes of the rows, all inside the block
};

// Row length of a packed bitmap: the Windows row length, or the 16-byte
// padded length for BI_ALIGNED32. 0 when it does not fit.
SIZE_T PackedDibStride(LONG width, WORD bitCount, DWORD compression);

// True when `size` bytes at `data` hold a whole packed bitmap: a header of
// at least 40 bytes that fits, one plane, a width above 0, a height other
// than 0, a known bit count (1, 4, 8, 16, 24, 32, 48, 64), a colour table of
// at most 256 entries, and rows (stride x |height|, computed without
// overflow) that end inside the block. RLE bits must lie inside the block as
// biSizeImage says. Entries are biClrUsed, or 2 to the bit count up to 8
// bits; BI_BITFIELDS behind a 40-byte header adds three masks. The layout is
// written only on success.
bool CheckPackedDib(const void* data, SIZE_T size, PackedDibLayout* layout);
