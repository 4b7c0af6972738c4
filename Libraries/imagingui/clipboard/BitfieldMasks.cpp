#include "imagingui/clipboard/BitfieldMasks.h"

#include <bit>
#include <cstring>

bool ReadBitfieldMasks(const BYTE* data, const PackedDibLayout& layout, BitfieldMasks* masks)
{
    if (!data || !masks || layout.header.biCompression != BI_BITFIELDS)
        return false;
    const DWORD headerSize = layout.header.biSize;
    // Behind a plain header the check has placed the masks at tableOffset.
    const SIZE_T at = headerSize == sizeof(BITMAPINFOHEADER) ? layout.tableOffset : sizeof(BITMAPINFOHEADER);
    if (headerSize != sizeof(BITMAPINFOHEADER) && headerSize < sizeof(BITMAPINFOHEADER) + 12)
        return false;
    BitfieldMasks read;
    std::memcpy(&read.red, data + at, 4);
    std::memcpy(&read.green, data + at + 4, 4);
    std::memcpy(&read.blue, data + at + 8, 4);
    if (headerSize >= sizeof(BITMAPINFOHEADER) + 16)
        std::memcpy(&read.alpha, data + sizeof(BITMAPINFOHEADER) + 12, 4);
    *masks = read;
    return true;
}

BYTE BitfieldChannel(DWORD pixel, DWORD mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    // The span from the lowest to the highest set bit, so that a mask with
    // gaps still scales into one byte.
    const int width = 32 - std::countl_zero(mask) - shift;
    const DWORD bits = (pixel & mask) >> shift;
    return static_cast<BYTE>(width >= 8 ? bits >> (width - 8) : bits << (8 - width));
}
