#include "imaging/pixels/YccRowConversion.h"

#include <algorithm>

namespace {

// 128 (or 32768) x 16384 + 8191: the colour offset plus a rounding that
// stays just below one half, so that the largest Cb and Cr stay in range.
constexpr std::int32_t kChromaOffset8 = 2105343;
constexpr std::int32_t kChromaOffset16 = 536879103;

WORD ClampWord(std::int32_t v) { return static_cast<WORD>(std::clamp<std::int32_t>(v, 0, 65535)); }

} // namespace

RgbToYcc8Tables::RgbToYcc8Tables()
{
    for (std::int32_t i = 0; i < 256; ++i) {
        redY[i] = 4899 * i;
        greenY[i] = 9617 * i;
        blueY[i] = 1868 * i + 8192;
        redCb[i] = -2765 * i;
        greenCb[i] = -5427 * i;
        blueCbRedCr[i] = 8192 * i + kChromaOffset8;
        greenCr[i] = -6860 * i;
        blueCr[i] = -1332 * i;
    }
}

YccToRgb8Tables::YccToRgb8Tables()
{
    for (std::int32_t i = 0; i < 256; ++i) {
        crRed[i] = (22970 * i - 2931968) >> 14;
        cbBlue[i] = (29032 * i - 3707904) >> 14;
        crGreen[i] = 1497600 - 11700 * i;
        cbGreen[i] = 729856 - 5638 * i;
    }
    for (int i = -256; i < 512; ++i)
        limit_[static_cast<size_t>(i + 256)] = static_cast<BYTE>(std::clamp(i, 0, 255));
}

void RgbToYcc8(const RgbToYcc8Tables& t, const BYTE* source, BYTE* y, BYTE* cb, BYTE* cr, SIZE_T count, SIZE_T step)
{
    for (SIZE_T i = 0; i < count; ++i, source += step) {
        const BYTE b = source[0], g = source[1], r = source[2];
        y[i] = static_cast<BYTE>((t.redY[r] + t.greenY[g] + t.blueY[b]) >> 14);
        cb[i] = static_cast<BYTE>((t.redCb[r] + t.greenCb[g] + t.blueCbRedCr[b]) >> 14);
        cr[i] = static_cast<BYTE>((t.blueCbRedCr[r] + t.greenCr[g] + t.blueCr[b]) >> 14);
    }
}

void YccToRgb8(const YccToRgb8Tables& t, const BYTE* y, const BYTE* cb, const BYTE* cr, BYTE* destination,
               SIZE_T count, SIZE_T step)
{
    for (SIZE_T i = 0; i < count; ++i, destination += step) {
        const int luma = y[i];
        destination[2] = t.Limit(luma + t.crRed[cr[i]]);
        destination[1] = t.Limit(luma + ((t.crGreen[cr[i]] + t.cbGreen[cb[i]]) >> 14));
        destination[0] = t.Limit(luma + t.cbBlue[cb[i]]);
    }
}

void RgbToYcc16(const WORD* source, WORD* y, WORD* cb, WORD* cr, SIZE_T count, SIZE_T step)
{
    for (SIZE_T i = 0; i < count; ++i, source += step) {
        const std::int32_t r = source[0], g = source[1], b = source[2];
        y[i] = static_cast<WORD>((4899 * r + 9617 * g + 1868 * b + 8192) >> 14);
        cb[i] = static_cast<WORD>((-2765 * r - 5427 * g + 8192 * b + kChromaOffset16) >> 14);
        cr[i] = static_cast<WORD>((8192 * r - 6860 * g - 1332 * b + kChromaOffset16) >> 14);
    }
}

void YccToRgb16(const WORD* y, const WORD* cb, const WORD* cr, WORD* destination, SIZE_T count, SIZE_T step)
{
    for (SIZE_T i = 0; i < count; ++i, destination += step) {
        const std::int32_t luma = y[i], u = cb[i], v = cr[i];
        destination[0] = ClampWord(luma + ((22970 * v - 752672768) >> 14));
        destination[1] = ClampWord(luma + ((-5638 * u - 11700 * v + 568139776) >> 14));
        destination[2] = ClampWord(luma + ((29032 * u - 951312384) >> 14));
        destination[3] = 0;
    }
}
