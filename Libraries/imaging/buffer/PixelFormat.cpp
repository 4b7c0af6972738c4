#include "imaging/buffer/PixelFormat.h"

namespace {

std::uint64_t AbsoluteWidth(LONG width)
{
    return width < 0 ? static_cast<std::uint64_t>(-static_cast<long long>(width)) : static_cast<std::uint64_t>(width);
}

} // namespace

int GetDIBPaletteSize(const BITMAPINFOHEADER* header)
{
    if (!header)
        return 0;
    if (header->biClrUsed)
        return header->biClrUsed > 256 ? 256 : static_cast<int>(header->biClrUsed);
    if (header->biBitCount == 1 || header->biBitCount == 4 || header->biBitCount == 8)
        return 1 << header->biBitCount;
    return 0;
}

int GetDIBPixelFormat(const BITMAPINFOHEADER* header)
{
    if (!header)
        return PixelFormatNone;
    if (header->biCompression == BI_GREY16)
        return PixelFormatGrey16;
    switch (header->biBitCount) {
    case 64: return PixelFormatRGB64;
    case 32: return PixelFormatRGBA32;
    case 24: return PixelFormatRGB24;
    case 16: return PixelFormatRGB555;
    case 1: case 4: case 8: {
        const int count = GetDIBPaletteSize(header);
        const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + sizeof(BITMAPINFOHEADER));
        for (int i = 0; i < count; ++i)
            if (table[i].rgbBlue != table[i].rgbGreen || table[i].rgbBlue != table[i].rgbRed)
                return 0x80 + header->biBitCount;
        return 0x40 + header->biBitCount;
    }
    default:
        return PixelFormatNone;
    }
}

SIZE_T GetStride32(LONG width) { return static_cast<SIZE_T>((AbsoluteWidth(width) * 4 + 15) / 16 * 16); }

SIZE_T GetWindowsStride(LONG width, int bitCount)
{
    return static_cast<SIZE_T>((AbsoluteWidth(width) * static_cast<std::uint64_t>(bitCount) + 31) / 8 & ~std::uint64_t{3});
}
