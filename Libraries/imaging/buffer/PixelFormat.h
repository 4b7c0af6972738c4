#pragma once
// Pixel-format codes of image buffers and the header arithmetic every
// imaging operation shares: bits per channel, plus 0x20 for direct colour,
// 0x40 for an all-grey palette, 0x80 for any other palette, 0x100 for alpha.
#include "platform/PackedDib.h"

enum PixelFormatCode : int {
    PixelFormatNone = 0,
    PixelFormatRGB555 = 0x25,
    PixelFormatRGB24 = 0x28,
    PixelFormatRGB64 = 0x30,
    PixelFormatGrey1 = 0x41,
    PixelFormatGrey4 = 0x44,
    PixelFormatGrey8 = 0x48,
    PixelFormatGrey16 = 0x50,
    PixelFormatPalette1 = 0x81,
    PixelFormatPalette4 = 0x84,
    PixelFormatPalette8 = 0x88,
    PixelFormatRGBA32 = 0x128,
};

// Colour entries of a bare header: biClrUsed capped at 256, else 2 to the
// bit count up to 8 bits, else 0. 0 for null.
int GetDIBPaletteSize(const BITMAPINFOHEADER* header);
// The pixel-format code of a header followed by its colour table; 0 for null.
int GetDIBPixelFormat(const BITMAPINFOHEADER* header);
// The absolute width x 4 rounded up to 16: the row length of 32-bit buffers.
// Computed in 64 bits; the factory refuses widths whose rows do not fit.
SIZE_T GetStride32(LONG width);
// The Windows row length: (|width| x bits + 31) / 8, rounded down to 4.
SIZE_T GetWindowsStride(LONG width, int bitCount);
