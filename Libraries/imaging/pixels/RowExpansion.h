#pragma once
// Row helpers shared by the raw conversions, the quantisers and the filters:
// indexed, RGB555 and 32-bit rows expanded to blue, green, red bytes, and
// one-byte-per-pixel rows packed to 1 and 4 bits. Bit rows run most
// significant bit first, nibble rows high nibble first.
#include "platform/BitmapRecords.h"

// Each 5-bit field shifted up by 3; bit 15 ignored.
void ExpandRgb555To24(const WORD* source, BYTE* output, SIZE_T count);
// The blue, green, red bytes of each pixel's colour-table entry. The table
// must hold 2, 16 or 256 entries for 1, 4 and 8 bits (callers pad shorter
// tables with black). The 1- and 4-bit forms work from the last pixel
// backwards, so the output may start where the source does.
void Expand1BitPaletteTo24(const BYTE* source, BYTE* output, SIZE_T count, const RGBQUAD* table);
void Expand4BitPaletteTo24(const BYTE* source, BYTE* output, SIZE_T count, const RGBQUAD* table);
void Expand8BitPaletteTo24(const BYTE* source, BYTE* output, SIZE_T count, const RGBQUAD* table);
// The first three bytes of each 4-byte pixel.
void ExpandBgraTo24(const BYTE* source, BYTE* output, SIZE_T count);
// One byte per pixel: `zero` for a clear bit, `one` for a set bit; from the
// last pixel backwards (may run in place).
void Expand1BitPixels(const BYTE* source, BYTE* output, SIZE_T count, BYTE zero, BYTE one);
// One byte per nibble.
void Expand4BitPixels(const BYTE* source, BYTE* output, SIZE_T count);
// Bytes 0 or 1 (only bit 0 is read) to 8 pixels per byte; the last byte's
// remaining low bits are 0.
void Pack1BitPixels(const BYTE* source, BYTE* output, SIZE_T count);
// Values 0 to 15 (the low nibble is read) two per byte; an odd last value
// goes to the high nibble of the last byte, whose low nibble is 0.
void Pack4BitPixels(const BYTE* source, BYTE* output, SIZE_T count);
