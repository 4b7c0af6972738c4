#include "imaging/pixels/RowConversion.h"

#include "imaging/pixels/RowExpansion.h"
#include "imaging/pixels/RowShuffles.h"
#include "imaging/pixels/Samples16.h"

#include <cstring>

void Grey16RowToRGB24(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i) {
        const BYTE v = source[2 * i + 1];
        destination[3 * i] = destination[3 * i + 1] = destination[3 * i + 2] = v;
    }
}

void Grey16RowToRGBA32(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i) {
        const BYTE v = source[2 * i + 1];
        destination[4 * i] = destination[4 * i + 1] = destination[4 * i + 2] = v;
        destination[4 * i + 3] = 255;
    }
}

void Grey16RowToRGB64(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i) {
        const WORD v = Load16(source + 2 * i);
        const WORD pixel[4] = {v, v, v, 0xFFFF};
        std::memcpy(destination + 8 * i, pixel, 8);
    }
}

void Grey16RowToGrey8(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i)
        destination[i] = source[2 * i + 1];
}

void RGB24RowToRGBA32(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = ShuffleRGB24ToRGBA32(source, destination, count); i < count; ++i) {
        destination[4 * i] = source[3 * i];
        destination[4 * i + 1] = source[3 * i + 1];
        destination[4 * i + 2] = source[3 * i + 2];
        destination[4 * i + 3] = 255;
    }
}

void RGB24RowToGrey16(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i) {
        const BYTE* p = source + 3 * i;
        const double grey = (p[1] * 151.63 + p[0] * 28.27) + p[2] * 77.1;
        Store16(destination + 2 * i, static_cast<WORD>(grey));
    }
}

void RGB24RowToRGB64(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i) {
        const BYTE* p = source + 3 * i;
        const WORD pixel[4] = {static_cast<WORD>(p[2] << 8), static_cast<WORD>(p[1] << 8),
                               static_cast<WORD>(p[0] << 8), 0xFFFF};
        std::memcpy(destination + 8 * i, pixel, 8);
    }
}

void RGBA32RowToRGB24(const BYTE* source, BYTE* destination, SIZE_T count)
{
    ExpandBgraTo24(source, destination, count);
}

void RGBA32RowToRGB64(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i) {
        const BYTE* p = source + 4 * i;
        const WORD pixel[4] = {static_cast<WORD>(p[2] << 8), static_cast<WORD>(p[1] << 8),
                               static_cast<WORD>(p[0] << 8), static_cast<WORD>(p[3] << 8)};
        std::memcpy(destination + 8 * i, pixel, 8);
    }
}

void RGBA32RowToGrey8(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i)
        destination[i] = source[4 * i];
}

void RGBA32RowToLuminance8(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i) {
        const BYTE* p = source + 4 * i;
        destination[i] = static_cast<BYTE>((p[1] * 601 + p[2] * 306 + p[0] * 117) >> 10);
    }
}

void RGB64RowToRGBA32(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i) {
        const BYTE* p = source + 8 * i;
        destination[4 * i] = p[5];
        destination[4 * i + 1] = p[3];
        destination[4 * i + 2] = p[1];
        destination[4 * i + 3] = p[7];
    }
}

void RGB64RowToRGB24(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i) {
        const BYTE* p = source + 8 * i;
        destination[3 * i] = p[5];
        destination[3 * i + 1] = p[3];
        destination[3 * i + 2] = p[1];
    }
}

void RGB64RowToGrey16(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i) {
        const BYTE* p = source + 8 * i;
        const double grey = (Load16(p + 2) * 0.59 + Load16(p) * 0.3) + Load16(p + 4) * 0.11;
        Store16(destination + 2 * i, static_cast<WORD>(grey));
    }
}

void Grey8RowToRGBA32(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i) {
        const BYTE v = source[i];
        destination[4 * i] = destination[4 * i + 1] = destination[4 * i + 2] = v;
        destination[4 * i + 3] = 255;
    }
}

void Grey8RowToGrey16(const BYTE* source, BYTE* destination, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i)
        Store16(destination + 2 * i, static_cast<WORD>(source[i] << 8));
}
