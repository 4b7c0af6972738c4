#include "bmp/BmpRunLength.h"

namespace {

enum : std::uint8_t { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };

// The index of pixel `i` of a run or literal: 4-bit streams alternate the
// high and low nibble.
std::uint8_t IndexOf(const std::uint8_t* bytes, std::uint32_t i, bool fourBit, bool literal)
{
    if (!fourBit)
        return literal ? bytes[i] : bytes[0];
    const std::uint8_t value = literal ? bytes[i / 2] : bytes[0];
    return i % 2 == 0 ? value >> 4 : value & 0x0F;
}

}  // namespace

bool ExpandBmpRunLength(const std::uint8_t* bits, std::size_t size, bool fourBit, std::uint32_t width,
                        std::uint32_t height, std::vector<std::uint8_t>& indices)
{
    indices.assign(static_cast<std::size_t>(width) * height, 0);
    std::uint64_t x = 0, y = 0;
    std::size_t pos = 0;
    while (pos + 2 <= size) {
        const std::uint8_t count = bits[pos];
        const std::uint8_t code = bits[pos + 1];
        pos += 2;
        if (count > 0 || code > kDelta) {
            const bool literal = count == 0;
            const std::uint32_t pixels = literal ? code : count;
            const std::size_t bytes = literal ? (fourBit ? (pixels + 1) / 2 : pixels) : 1;
            if (y >= height || x + pixels > width)
                return false;
            if (literal && pos + bytes > size)
                return false;
            const std::uint8_t* source = literal ? bits + pos : bits + pos - 1;
            std::uint8_t* row = indices.data() + y * width;
            for (std::uint32_t i = 0; i < pixels; ++i)
                row[x + i] = IndexOf(source, i, fourBit, literal);
            x += pixels;
            if (literal)
                pos += bytes + (bytes & 1);  // literals keep the stream on 16 bits
            continue;
        }
        switch (code) {
        case kEndOfLine:
            x = 0;
            if (++y > height)
                return false;
            break;
        case kEndOfBitmap:
            return true;
        case kDelta:
            if (pos + 2 > size)
                return false;
            x += bits[pos];
            y += bits[pos + 1];
            pos += 2;
            if (x > width || y > height)
                return false;
            break;
        }
    }
    return false;
}
