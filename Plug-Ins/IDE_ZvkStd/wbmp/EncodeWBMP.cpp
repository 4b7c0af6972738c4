#include "wbmp/EncodeWBMP.h"

namespace {

void AppendNumber(std::uint32_t value, std::vector<std::uint8_t>& out)
{
    std::uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 0) {
        --n;
        out.push_back(static_cast<std::uint8_t>(bytes[n] | (n > 0 ? 0x80 : 0)));
    }
}

bool Light(const RGBQUAD& c)
{
    return c.rgbRed * 299 + c.rgbGreen * 587 + c.rgbBlue * 114 >= 128 * 1000;
}

}  // namespace

std::int32_t EncodeWBMP::Encode(const EncodePage& page, const void*, const IEP_ProgressRecord* progress,
                                std::vector<std::uint8_t>& out)
{
    if (page.bitCount != 1 || page.paletteEntries < 2)
        return -3;
    const bool zeroLight = Light(page.palette[0]), oneLight = Light(page.palette[1]);
    out.push_back(0);
    out.push_back(0);
    AppendNumber(page.width, out);
    AppendNumber(page.height, out);
    const std::size_t rowBytes = (page.width + 7) / 8;
    for (std::uint32_t y = 0; y < page.height; ++y) {
        const std::uint8_t* row = page.Row(y);
        for (std::size_t i = 0; i < rowBytes; ++i) {
            std::uint8_t bits = 0;
            for (int b = 0; b < 8; ++b) {
                const bool set = (row[i] >> (7 - b)) & 1;
                if (set ? oneLight : zeroLight)
                    bits |= static_cast<std::uint8_t>(0x80 >> b);
            }
            // Bits past the width stay 0.
            if (i + 1 == rowBytes && page.width % 8)
                bits &= static_cast<std::uint8_t>(0xFF << (8 - page.width % 8));
            out.push_back(bits);
        }
        if (!EncodeProgress(progress, y + 1, page.height))
            return -11;
    }
    return 0;
}
