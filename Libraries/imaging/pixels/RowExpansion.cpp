#include "imaging/pixels/RowExpansion.h"

#include "imaging/pixels/RowShuffles.h"

#include <cstring>

namespace {

// Entry i = (i, i, i, 0): the table of every Grey8 image.
bool IsIdentityGreyTable(const RGBQUAD* table)
{
    for (int i = 0; i < 256; ++i)
        if (table[i].rgbBlue != i || table[i].rgbGreen != i || table[i].rgbRed != i)
            return false;
    return true;
}

inline void PutEntry(BYTE* out, const RGBQUAD& q)
{
    out[0] = q.rgbBlue;
    out[1] = q.rgbGreen;
    out[2] = q.rgbRed;
}

} // namespace

void ExpandRgb555To24(const WORD* source, BYTE* output, SIZE_T count)
{
    for (SIZE_T i = 0; i < count; ++i) {
        const unsigned p = source[i];
        output[3 * i] = static_cast<BYTE>((p & 0x1F) << 3);
        output[3 * i + 1] = static_cast<BYTE>(((p >> 5) & 0x1F) << 3);
        output[3 * i + 2] = static_cast<BYTE>(((p >> 10) & 0x1F) << 3);
    }
}

void Expand1BitPaletteTo24(const BYTE* source, BYTE* output, SIZE_T count, const RGBQUAD* table)
{
    for (SIZE_T i = count; i-- > 0;)
        PutEntry(output + 3 * i, table[(source[i >> 3] >> (7 - (i & 7))) & 1]);
}

void Expand4BitPaletteTo24(const BYTE* source, BYTE* output, SIZE_T count, const RGBQUAD* table)
{
    for (SIZE_T i = count; i-- > 0;)
        PutEntry(output + 3 * i, table[(i & 1) ? source[i >> 1] & 0x0F : source[i >> 1] >> 4]);
}

void Expand8BitPaletteTo24(const BYTE* source, BYTE* output, SIZE_T count, const RGBQUAD* table)
{
    // Grey images need no table: their bytes are only spread out.
    const SIZE_T done = IsIdentityGreyTable(table) ? ShuffleGrey8ToRGB24(source, output, count) : 0;
    for (SIZE_T i = done; i < count; ++i)
        PutEntry(output + 3 * i, table[source[i]]);
}

void ExpandBgraTo24(const BYTE* source, BYTE* output, SIZE_T count)
{
    for (SIZE_T i = ShuffleRGBA32ToRGB24(source, output, count); i < count; ++i) {
        output[3 * i] = source[4 * i];
        output[3 * i + 1] = source[4 * i + 1];
        output[3 * i + 2] = source[4 * i + 2];
    }
}

void Expand1BitPixels(const BYTE* source, BYTE* output, SIZE_T count, BYTE zero, BYTE one)
{
    for (SIZE_T i = count; i-- > 0;)
        output[i] = ((source[i >> 3] >> (7 - (i & 7))) & 1) ? one : zero;
}

void Expand4BitPixels(const BYTE* source, BYTE* output, SIZE_T count)
{
    for (SIZE_T i = count; i-- > 0;)
        output[i] = (i & 1) ? source[i >> 1] & 0x0F : source[i >> 1] >> 4;
}

void Pack1BitPixels(const BYTE* source, BYTE* output, SIZE_T count)
{
    std::memset(output, 0, (count + 7) / 8);
    for (SIZE_T i = 0; i < count; ++i)
        output[i >> 3] |= static_cast<BYTE>((source[i] & 1) << (7 - (i & 7)));
}

void Pack4BitPixels(const BYTE* source, BYTE* output, SIZE_T count)
{
    for (SIZE_T i = 0; i + 1 < count; i += 2)
        output[i >> 1] = static_cast<BYTE>((source[i] & 0x0F) << 4 | (source[i + 1] & 0x0F));
    if (count & 1)
        output[count >> 1] = static_cast<BYTE>((source[count - 1] & 0x0F) << 4);
}
