#include "bmp/EncodeBMP.h"

#include "imaging/buffer/PixelFormat.h"

#include <cstring>

namespace {

template <class T>
void Append(std::vector<std::uint8_t>& out, const T& value)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

}  // namespace

std::int32_t EncodeBMP::Encode(const EncodePage& page, const void*, const IEP_ProgressRecord* progress,
                               std::vector<std::uint8_t>& out)
{
    const std::uint64_t table = static_cast<std::uint64_t>(page.bitCount <= 8 ? page.paletteEntries : 0) * 4;
    const std::uint64_t bits = static_cast<std::uint64_t>(page.stride) * page.height;
    const std::uint64_t offset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + table;
    if (offset + bits > 0xFFFFFFFFu)
        return -3;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfSize = static_cast<DWORD>(offset + bits);
    file.bfOffBits = static_cast<DWORD>(offset);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = static_cast<LONG>(page.width);
    header.biHeight = static_cast<LONG>(page.height);
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(page.bitCount);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(bits);
    header.biClrUsed = static_cast<DWORD>(table / 4);
    out.reserve(out.size() + static_cast<std::size_t>(offset + bits));
    Append(out, file);
    Append(out, header);
    const auto* palette = reinterpret_cast<const std::uint8_t*>(page.palette);
    out.insert(out.end(), palette, palette + table);
    // The rows are stored bottom-up as they are held.
    out.insert(out.end(), page.pixels, page.pixels + bits);
    return EncodeProgress(progress, 1, 1) ? 0 : -11;
}
