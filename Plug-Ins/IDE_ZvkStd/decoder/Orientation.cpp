#include "decoder/Orientation.h"

#include <cstring>

namespace {

std::uint32_t Read16(const std::uint8_t* p, bool little)
{
    return little ? p[0] | (p[1] << 8) : (p[0] << 8) | p[1];
}

std::uint32_t Read32(const std::uint8_t* p, bool little)
{
    return little ? p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24)
                  : (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

}  // namespace

int ExifOrientation(const std::vector<std::uint8_t>& tiff)
{
    const std::size_t size = tiff.size();
    if (size < 8)
        return 1;
    const std::uint8_t* p = tiff.data();
    const bool little = p[0] == 'I' && p[1] == 'I';
    if (!little && !(p[0] == 'M' && p[1] == 'M'))
        return 1;
    const std::uint32_t ifd = Read32(p + 4, little);
    if (ifd > size - 2)
        return 1;
    const std::uint32_t count = Read16(p + ifd, little);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t entry = ifd + 2 + std::uint64_t(i) * 12;
        if (entry + 12 > size)
            return 1;
        if (Read16(p + entry, little) == 0x0112 && Read16(p + entry + 2, little) == 3) {
            const std::uint32_t value = Read16(p + entry + 8, little);
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}

std::int32_t ApplyOrientation(PackedDibOutput& source, std::uint32_t width, std::uint32_t height, int orientation,
                              PackedDibOutput& target)
{
    const int bitCount = source.Header()->biBitCount;
    const int entries = static_cast<int>(source.Header()->biClrUsed);
    const bool swap = OrientationSwapsSides(orientation);
    const std::uint32_t outWidth = swap ? height : width;
    const std::uint32_t outHeight = swap ? width : height;
    if (const std::int32_t result = target.Allocate(outWidth, outHeight, bitCount, entries))
        return result;
    std::memcpy(target.Palette(), source.Palette(), static_cast<std::size_t>(entries) * sizeof(RGBQUAD));
    const std::size_t pixel = static_cast<std::size_t>(bitCount / 8);
    // For each target pixel (x, y) the source pixel, by the tag's meaning:
    // where the stored image's first row and column must go to be upright.
    for (std::uint32_t y = 0; y < outHeight; ++y) {
        BYTE* out = target.Row(y);
        for (std::uint32_t x = 0; x < outWidth; ++x) {
            std::uint32_t sx = x, sy = y;
            switch (orientation) {
            case 2: sx = width - 1 - x; break;
            case 3: sx = width - 1 - x; sy = height - 1 - y; break;
            case 4: sy = height - 1 - y; break;
            case 5: sx = y; sy = x; break;
            case 6: sx = y; sy = height - 1 - x; break;
            case 7: sx = width - 1 - y; sy = height - 1 - x; break;
            case 8: sx = width - 1 - y; sy = x; break;
            default: break;
            }
            std::memcpy(out + x * pixel, source.Row(sy) + sx * pixel, pixel);
        }
    }
    return 0;
}
