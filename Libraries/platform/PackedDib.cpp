#include "platform/PackedDib.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr SIZE_T kMaxColorEntries = 256;

bool IsKnownBitCount(WORD bits)
{
    switch (bits) {
    case 1: case 4: case 8: case 16: case 24: case 32: case 48: case 64:
        return true;
    default:
        return false;
    }
}

bool HasPlainRows(DWORD compression)
{
    return compression == BI_RGB || compression == BI_BITFIELDS || compression == BI_GREY16 ||
           compression == BI_DEEPCOLOR || compression == BI_ALIGNED32;
}

} // namespace

SIZE_T PackedDibStride(LONG width, WORD bitCount, DWORD compression)
{
    if (width < 0)
        width = -width;  // INT32_MIN stays negative and is refused below
    if (width < 0)
        return 0;
    const std::uint64_t bits = static_cast<std::uint64_t>(width) * bitCount;
    std::uint64_t stride = (bits + 31) / 32 * 4;
    if (compression == BI_ALIGNED32 && bitCount == 32)
        stride = (static_cast<std::uint64_t>(width) * 4 + 15) / 16 * 16;
    if (stride > static_cast<std::uint64_t>(std::numeric_limits<LONG>::max()))
        return 0;
    return static_cast<SIZE_T>(stride);
}

bool CheckPackedDib(const void* data, SIZE_T size, PackedDibLayout* layout)
{
    if (!data || size < sizeof(BITMAPINFOHEADER))
        return false;
    PackedDibLayout l;
    std::memcpy(&l.header, data, sizeof l.header);
    const BITMAPINFOHEADER& h = l.header;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > size || h.biPlanes != 1 || h.biWidth <= 0 ||
        h.biHeight == 0 || h.biHeight == std::numeric_limits<LONG>::min() || !IsKnownBitCount(h.biBitCount))
        return false;
    l.colorEntries = h.biClrUsed ? h.biClrUsed : (h.biBitCount <= 8 ? SIZE_T{1} << h.biBitCount : 0);
    if (l.colorEntries > kMaxColorEntries)
        return false;
    l.tableOffset = h.biSize;
    const SIZE_T masks = h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    l.bitsOffset = h.biSize + masks + l.colorEntries * sizeof(RGBQUAD);
    if (l.bitsOffset > size)
        return false;
    l.rows = static_cast<SIZE_T>(h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight);
    const SIZE_T available = size - l.bitsOffset;
    if (HasPlainRows(h.biCompression)) {
        l.stride = PackedDibStride(h.biWidth, h.biBitCount, h.biCompression);
        if (l.stride == 0 || l.rows > available / l.stride)
            return false;
        l.bitsBytes = l.stride * l.rows;
    } else if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4) {
        if (h.biSizeImage > available)
            return false;
        l.bitsBytes = h.biSizeImage;
    } else {
        return false;
    }
    if (layout)
        *layout = l;
    return true;
}
