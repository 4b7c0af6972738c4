#pragma once
// Full-range YCbCr (JFIF, BT.601 coefficients) in 14-bit fixed point, for
// filters that work on brightness and colour difference separately. Rows
// of colour pixels become three planes, one value per pixel, and back.
// 8-bit pixels are blue, green, red (a fourth byte is skipped); 16-bit
// pixels are the words red, green, blue, alpha. The tables are built once
// before a parallel loop and only read inside it; the converters keep no
// state.
#include "platform/WinTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The forward products, seven arrays of 256 entries (the blue-to-Cb and
// red-to-Cr products are the same array).
class RgbToYcc8Tables {
public:
    RgbToYcc8Tables();
    std::array<std::int32_t, 256> redY, greenY, blueY, redCb, greenCb, blueCbRedCr, greenCr, blueCr;
};

// The inverse products and a range limit addressed from -256 to 511.
class YccToRgb8Tables {
public:
    YccToRgb8Tables();
    BYTE Limit(int value) const { return limit_[static_cast<std::size_t>(value + 256)]; }
    std::array<std::int32_t, 256> crRed, cbBlue, crGreen, cbGreen;

private:
    std::array<BYTE, 768> limit_;
};

// `step` is the distance between pixels in bytes (3 or 4).
void RgbToYcc8(const RgbToYcc8Tables& tables, const BYTE* source, BYTE* y, BYTE* cb, BYTE* cr, SIZE_T count,
               SIZE_T step);
// Writes blue, green, red; a fourth byte is left as it was.
void YccToRgb8(const YccToRgb8Tables& tables, const BYTE* y, const BYTE* cb, const BYTE* cr, BYTE* destination,
               SIZE_T count, SIZE_T step);
// `step` is the distance between pixels in words (4). The colour
// difference is centred on 32768; the inverse clamps to 0 to 65535 and
// writes alpha 0.
void RgbToYcc16(const WORD* source, WORD* y, WORD* cb, WORD* cr, SIZE_T count, SIZE_T step);
void YccToRgb16(const WORD* y, const WORD* cb, const WORD* cr, WORD* destination, SIZE_T count, SIZE_T step);
