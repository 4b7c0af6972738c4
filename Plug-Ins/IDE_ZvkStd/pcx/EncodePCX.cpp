#include "pcx/EncodePCX.h"

namespace {

// Runs of up to 63 equal bytes; a single byte of 0xC0 or above needs a run
// of one, as its top bits would read as a count.
void AppendRuns(const std::uint8_t* data, std::size_t count, std::vector<std::uint8_t>& out)
{
    for (std::size_t i = 0; i < count;) {
        std::size_t run = 1;
        while (i + run < count && run < 63 && data[i + run] == data[i])
            ++run;
        if (run > 1 || data[i] >= 0xC0)
            out.push_back(static_cast<std::uint8_t>(0xC0 | run));
        out.push_back(data[i]);
        i += run;
    }
}

void Put16(std::uint8_t* p, std::uint32_t value)
{
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::int32_t EncodePCX::Encode(const EncodePage& page, const void*, const IEP_ProgressRecord* progress,
                               std::vector<std::uint8_t>& out)
{
    if (page.width > 0xFFFF || page.height > 0xFFFF || (page.bitCount != 1 && page.bitCount != 8 && page.bitCount != 24))
        return -3;
    const int planes = page.bitCount == 24 ? 3 : 1;
    const int bits = page.bitCount == 1 ? 1 : 8;
    // Lines hold an even number of bytes.
    const std::uint32_t lineBytes = ((page.width * bits + 7) / 8 + 1) & ~1u;
    std::uint8_t header[128] = {};
    header[0] = 0x0A;
    header[1] = 5;
    header[2] = 1;
    header[3] = static_cast<std::uint8_t>(bits);
    Put16(header + 8, page.width - 1);
    Put16(header + 10, page.height - 1);
    Put16(header + 12, 72);
    Put16(header + 14, 72);
    for (int i = 0; i < 16 && i < page.paletteEntries && page.bitCount == 1; ++i) {
        header[16 + i * 3] = page.palette[i].rgbRed;
        header[17 + i * 3] = page.palette[i].rgbGreen;
        header[18 + i * 3] = page.palette[i].rgbBlue;
    }
    header[65] = static_cast<std::uint8_t>(planes);
    Put16(header + 66, lineBytes);
    header[68] = 1;
    out.insert(out.end(), header, header + sizeof(header));
    std::vector<std::uint8_t> line(static_cast<std::size_t>(lineBytes) * planes, 0);
    for (std::uint32_t y = 0; y < page.height; ++y) {
        const std::uint8_t* row = page.Row(y);
        if (planes == 3) {
            for (std::uint32_t x = 0; x < page.width; ++x)
                for (int c = 0; c < 3; ++c)
                    line[c * lineBytes + x] = row[x * 3 + 2 - c];
        } else {
            std::copy(row, row + (page.width * bits + 7) / 8, line.begin());
        }
        AppendRuns(line.data(), line.size(), out);
        if (!EncodeProgress(progress, y + 1, page.height))
            return -11;
    }
    if (page.bitCount == 8) {
        out.push_back(0x0C);
        for (int i = 0; i < 256; ++i) {
            const RGBQUAD c = i < page.paletteEntries ? page.palette[i] : RGBQUAD{};
            out.insert(out.end(), {c.rgbRed, c.rgbGreen, c.rgbBlue});
        }
    }
    return 0;
}
