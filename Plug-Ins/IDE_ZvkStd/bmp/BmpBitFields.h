#pragma once
// 16- and 32-bit Windows bitmaps whose channels lie where three masks say.
#include <cstdint>

class BmpBitFields {
public:
    // False unless each mask is one unbroken run of set bits within the
    // pixel's `bitCount` bits.
    bool Set(std::uint32_t red, std::uint32_t green, std::uint32_t blue, int bitCount);
    // Writes `width` pixels of a stored row as blue, green, red bytes.
    void ConvertRow(const std::uint8_t* row, std::uint32_t width, std::uint8_t* out) const;

private:
    struct Channel {
        std::uint32_t mask = 0;
        int shift = 0;
        std::uint32_t max = 0;
        std::uint8_t Of(std::uint32_t pixel) const
        {
            return static_cast<std::uint8_t>((static_cast<std::uint64_t>((pixel & mask) >> shift) * 255 + max / 2) / max);
        }
    };
    static bool Describe(std::uint32_t mask, int bitCount, Channel& channel);

    Channel red_, green_, blue_;
    int bytes_ = 0;
};
