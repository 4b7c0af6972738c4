#pragma once
// One row of each direct pixel-format conversion, `count` pixels from
// `source` to `destination` (which must not overlap). The whole-buffer
// converters run these row by row; benchmarks and band workers call them
// directly. RGB24 and RGBA32 store blue first, RGB64 red first.
#include "platform/WinTypes.h"

void Grey16RowToRGB24(const BYTE* source, BYTE* destination, SIZE_T count);
void Grey16RowToRGBA32(const BYTE* source, BYTE* destination, SIZE_T count);
void Grey16RowToRGB64(const BYTE* source, BYTE* destination, SIZE_T count);
void Grey16RowToGrey8(const BYTE* source, BYTE* destination, SIZE_T count);
void RGB24RowToRGBA32(const BYTE* source, BYTE* destination, SIZE_T count);
void RGB24RowToGrey16(const BYTE* source, BYTE* destination, SIZE_T count);
void RGB24RowToRGB64(const BYTE* source, BYTE* destination, SIZE_T count);
void RGBA32RowToRGB24(const BYTE* source, BYTE* destination, SIZE_T count);
void RGBA32RowToRGB64(const BYTE* source, BYTE* destination, SIZE_T count);
// The blue byte: masks kept in 32-bit images carry their value there.
void RGBA32RowToGrey8(const BYTE* source, BYTE* destination, SIZE_T count);
// The weighted grey (G x 601 + R x 306 + B x 117) >> 10 of the raw
// conversions, for grey images that stand for colour ones.
void RGBA32RowToLuminance8(const BYTE* source, BYTE* destination, SIZE_T count);
void RGB64RowToRGBA32(const BYTE* source, BYTE* destination, SIZE_T count);
void RGB64RowToRGB24(const BYTE* source, BYTE* destination, SIZE_T count);
void RGB64RowToGrey16(const BYTE* source, BYTE* destination, SIZE_T count);
void Grey8RowToRGBA32(const BYTE* source, BYTE* destination, SIZE_T count);
void Grey8RowToGrey16(const BYTE* source, BYTE* destination, SIZE_T count);
