#include "bmp/BmpBitFields.h"

bool BmpBitFields::Describe(std::uint32_t mask, int bitCount, Channel& channel)
{
    if (mask == 0 || (bitCount < 32 && (mask >> bitCount) != 0))
        return false;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const std::uint32_t run = mask >> shift;
    if ((run & (run + 1)) != 0)  // a gap in the run
        return false;
    channel = {mask, shift, run};
    return true;
}

bool BmpBitFields::Set(std::uint32_t red, std::uint32_t green, std::uint32_t blue, int bitCount)
{
    if (bitCount != 16 && bitCount != 32)
        return false;
    bytes_ = bitCount / 8;
    return Describe(red, bitCount, red_) && Describe(green, bitCount, green_) && Describe(blue, bitCount, blue_);
}

void BmpBitFields::ConvertRow(const std::uint8_t* row, std::uint32_t width, std::uint8_t* out) const
{
    for (std::uint32_t x = 0; x < width; ++x, row += bytes_, out += 3) {
        std::uint32_t pixel = row[0] | (std::uint32_t{row[1]} << 8);
        if (bytes_ == 4)
            pixel |= (std::uint32_t{row[2]} << 16) | (std::uint32_t{row[3]} << 24);
        out[0] = blue_.Of(pixel);
        out[1] = green_.Of(pixel);
        out[2] = red_.Of(pixel);
    }
}
