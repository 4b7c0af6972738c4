#include "tga/EncodeTGA.h"

std::int32_t EncodeTGA::Encode(const EncodePage& page, const void* block, const IEP_ProgressRecord* progress,
                               std::vector<std::uint8_t>& out)
{
    if (block && static_cast<const TgaOptionBlock*>(block)->size != sizeof(TgaOptionBlock))
        return -3;
    if (page.width > 0xFFFF || page.height > 0xFFFF || (page.bitCount != 8 && page.bitCount != 24 && page.bitCount != 32))
        return -3;
    const bool grey = IsGreyRamp(page);
    const bool mapped = page.bitCount == 8 && !grey;
    std::uint8_t header[18] = {};
    header[1] = mapped ? 1 : 0;
    header[2] = mapped ? 1 : page.bitCount == 8 ? 3 : 2;
    header[5] = static_cast<std::uint8_t>(mapped ? page.paletteEntries & 0xFF : 0);
    header[6] = static_cast<std::uint8_t>(mapped ? page.paletteEntries >> 8 : 0);
    header[7] = mapped ? 24 : 0;
    header[12] = static_cast<std::uint8_t>(page.width);
    header[13] = static_cast<std::uint8_t>(page.width >> 8);
    header[14] = static_cast<std::uint8_t>(page.height);
    header[15] = static_cast<std::uint8_t>(page.height >> 8);
    header[16] = static_cast<std::uint8_t>(page.bitCount);
    header[17] = page.bitCount == 32 ? 8 : 0;   // alpha bits; rows from the bottom up
    out.insert(out.end(), header, header + sizeof(header));
    if (mapped)
        for (int i = 0; i < page.paletteEntries; ++i) {
            const RGBQUAD& c = page.palette[i];
            out.insert(out.end(), {c.rgbBlue, c.rgbGreen, c.rgbRed});
        }
    // TGA stores the bottom row first, as the page holds them.
    const std::size_t used = static_cast<std::size_t>(page.width) * (page.bitCount / 8);
    for (std::uint32_t y = 0; y < page.height; ++y) {
        const std::uint8_t* row = page.pixels + y * page.stride;
        out.insert(out.end(), row, row + used);
        if (!EncodeProgress(progress, y + 1, page.height))
            return -11;
    }
    return 0;
}
