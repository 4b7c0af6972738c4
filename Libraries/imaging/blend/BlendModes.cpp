#include "imaging/blend/BlendModes.h"

#include "imaging/blend/DissolveRandom.h"
#include "imaging/helpers/NumericHelpers.h"
#include "imaging/hsl/HslConversion.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Marks a target the mode does not define: the destination stays.
constexpr int kNoTarget = -1;

int Overlay8(int decider, int d, int s)
{
    return decider >= 128 ? 2 * (d + s - d * s / 255) - 255 : 2 * ((d * s) >> 8);
}

int SoftLight8(int d, int s, int avg)
{
    const double x = s / 255.0;
    const int lo = std::max(d - (255 - avg) * (255 - s) / 1024, 0);
    const int hi = std::min((d + avg * s / 128) / 2, 255);
    return static_cast<int>((1.0 - x) * lo + x * hi);
}

int VividLight8(int d, int s)
{
    if (d == 255)
        return 255;
    if (d >= 128)
        return std::min(256 * s / (511 - 2 * d), 255);
    if (d == 0)
        return 0;
    return std::max(255 + 256 * (s - 255) / (2 * d), 0);
}

// The per-channel formulas of 8-bit values; avg is the destination pixel's
// mean (the value itself for grey samples).
int Target8(int mode, int d, int s, int avg, const int* mix)
{
    switch (mode) {
    case kBlendScreen: return d + s - d * s / 255;
    case kBlendMultiply: return (d * s) >> 8;
    case kBlendDodge: return std::min(d + s * avg / 128, 255);
    case kBlendBurn: return std::max(d - (255 - s) * (255 - avg) / 256, 0);
    case kBlendOverlay: return Overlay8(d, d, s);
    case kBlendDifference: return std::abs(d - s);
    case kBlendDarken: return std::min(d, s);
    case kBlendLighten: return std::max(d, s);
    case kBlendHardLight: return Overlay8(s, d, s);
    case kBlendSoftLight: return SoftLight8(d, s, avg);
    case kBlendExclusion: return std::min(d + s - 2 * ((d * s) >> 8), 255);
    case kBlendVividLight: return VividLight8(d, s);
    case kBlendPinLight: return d < 2 * s - 255 ? 2 * s - 255 : std::min(2 * s, d);
    case kBlendLinearLight: return s <= 128 ? std::max(d + 2 * s - 255, 0) : std::min(d + 2 * s - 256, 255);
    case kBlendHardMix: return s + d >= 255 ? 255 : 0;
    case kBlendSubtract: return std::max(d - s, 0);
    case kBlendDivide: return d > 0 && d < s ? 256 * d / (s + 1) : 255;
    case kBlendLinearBurn: return std::max(d + s - 255, 0);
    case kBlendLinearDodge: return std::min(d + s, 255);
    case kBlendScreenOverlay: {
        if (!mix)
            return s;
        const int screen = d + s - d * s / 255;
        const int overlay = Overlay8(d, d, s);
        return *mix > 254 ? screen : overlay + ((*mix * (screen - overlay)) >> 8);
    }
    default: return kNoTarget;
    }
}

int Overlay16(int64_t decider, int64_t d, int64_t s)
{
    return static_cast<int>(decider >= 32768 ? 2 * (d + s - d * s / 65535) - 65535 : 2 * (d * s / 65536));
}

int VividLight16(int d, int s)
{
    if (d == 65535)
        return 65535;
    if (d == 0)
        return 0;
    float t;
    if (d >= 32768)
        t = static_cast<float>(s) * 65536.0f / static_cast<float>(65535 - 2 * (d - 32768));
    else
        t = 65535.0f - static_cast<float>(65535 - s) * 65536.0f / static_cast<float>(2 * d);
    return static_cast<int>(std::clamp(t, 0.0f, 65535.0f));
}

int SoftLight16(int d, int s, int sum)
{
    const double a = sum / 196605.0;
    const double b = s / 65535.0;
    const double c = d / 65535.0;
    const double lo = std::max(c - 0.25 * (1.0 - a) * (1.0 - b), 0.0);
    const double hi = std::min(a * b + c / 2.0, 1.0);
    return static_cast<int>(static_cast<int>(lo * 65535.0) * (1.0 - b) + static_cast<int>(hi * 65535.0) * b);
}

// The per-channel formulas of 16-bit values; sum is red + green + blue of
// the destination pixel (three times the value for grey samples).
int Target16(int mode, int d, int s, int sum)
{
    const int64_t d64 = d;
    const int64_t s64 = s;
    switch (mode) {
    case kBlendScreen: return static_cast<int>(d64 + s64 - d64 * s64 / 65535);
    case kBlendMultiply: return static_cast<int>((d64 * s64) >> 16);
    case kBlendDodge: return static_cast<int>(std::min<int64_t>(d64 + (sum / 3) * s64 / 32768, 65535));
    case kBlendBurn: return static_cast<int>(std::max(d - (65535 - s) * (1.0 - sum / 196605.0), 0.0));
    case kBlendOverlay: return Overlay16(d, d, s);
    case kBlendDifference: return std::abs(d - s);
    case kBlendDarken: return std::min(d, s);
    case kBlendLighten: return std::max(d, s);
    case kBlendHardLight: return Overlay16(s, d, s);
    case kBlendSoftLight: return SoftLight16(d, s, sum);
    case kBlendExclusion: return static_cast<int>(std::min<int64_t>(d64 + s64 - 2 * (d64 * s64 / 65536), 65535));
    case kBlendVividLight: return VividLight16(d, s);
    case kBlendPinLight: return d < 2 * s - 65535 ? 2 * s - 65535 : std::min(2 * s, d);
    case kBlendLinearLight: return s <= 32768 ? std::max(d + 2 * s - 65535, 0) : std::min(d + 2 * s - 65536, 65535);
    case kBlendHardMix: return s + d >= 65535 ? 65535 : 0;
    case kBlendSubtract: return std::max(d - s, 0);
    case kBlendDivide:
        return d > 0 && d < s ? static_cast<int>(std::min(static_cast<float>(d) * 65791.0f / static_cast<float>(s + 255), 65535.0f))
                              : 65535;
    case kBlendLinearBurn: return std::max(d + s - 65535, 0);
    case kBlendLinearDodge: return std::min(d + s, 65535);
    default: return kNoTarget;
    }
}

// The coverage step: at the maximum or more the target itself, else the
// destination moved by amount / 256 (or / 65536) of the way, floored.
void ApplyCoverage8(BYTE* d, const int* t, int amount, int channels)
{
    for (int c = 0; c < channels; ++c) {
        if (t[c] == kNoTarget)
            continue;
        if (amount >= 255)
            d[c] = static_cast<BYTE>(t[c]);
        else
            Lerp8(&d[c], t[c], d[c], amount);
    }
}

void ApplyCoverage16(WORD* d, const int* t, int amount, int channels)
{
    for (int c = 0; c < channels; ++c) {
        if (t[c] == kNoTarget)
            continue;
        if (amount >= 65535)
            d[c] = static_cast<WORD>(t[c]);
        else
            Lerp16(&d[c], t[c], d[c], amount);
    }
}

// Whole-pixel dissolve: the source pixel when the thread's next draw falls
// inside the amount, else the destination. No coverage step follows.
template <typename T>
void Dissolve(T* d, const T* s, int amount, int maximum, int channels)
{
    const int r = DissolveRandom() % 100;
    if (r <= amount * 100LL / maximum - 1)
        std::memcpy(d, s, sizeof(T) * static_cast<size_t>(channels));
}

int Luma8(const BYTE* bgr) { return (117 * bgr[0] + 601 * bgr[1] + 306 * bgr[2] + 512) >> 10; }
int Luma16(const WORD* rgb) { return (306 * rgb[0] + 601 * rgb[1] + 117 * rgb[2] + 512) >> 10; }

// Hue, saturation and colour: which parts come from the source.
struct HslParts {
    float h, s, l;
};

HslParts CombineHsl(int mode, const HslParts& dst, const HslParts& src)
{
    switch (mode) {
    case kBlendHue: return {src.h, dst.s, dst.l};
    case kBlendSaturation: return {dst.h, src.s, dst.l};
    default: return {src.h, src.s, dst.l};
    }
}

void HslTarget8(int mode, const BYTE* d, const BYTE* s, int* t)
{
    HslParts dst, src;
    RgbToHsl(d[2], d[1], d[0], &dst.h, &dst.s, &dst.l);
    RgbToHsl(s[2], s[1], s[0], &src.h, &src.s, &src.l);
    const HslParts out = CombineHsl(mode, dst, src);
    BYTE red, green, blue;
    HslToRgb(out.h, out.s, out.l, &red, &green, &blue);
    t[0] = blue;
    t[1] = green;
    t[2] = red;
}

void HslTarget16(int mode, const WORD* d, const WORD* s, int* t)
{
    HslParts dst, src;
    RGB16ToHSL(d[0], d[1], d[2], &dst.h, &dst.s, &dst.l);
    RGB16ToHSL(s[0], s[1], s[2], &src.h, &src.s, &src.l);
    const HslParts out = CombineHsl(mode, dst, src);
    WORD red, green, blue;
    HSLToRGB16(out.h, out.s, out.l, &red, &green, &blue);
    t[0] = red;
    t[1] = green;
    t[2] = blue;
}

// Luminosity: every colour channel moved by the difference of the weighted
// greys, in double precision. `r`, `g`, `b` index the channels.
template <typename T>
void LuminosityTarget(const T* d, const T* s, int r, int g, int b, int maximum, int* t)
{
    const double delta = (0.3 * s[r] + 0.59 * s[g] + 0.11 * s[b]) - (0.3 * d[r] + 0.59 * d[g] + 0.11 * d[b]);
    for (int c = 0; c < 3; ++c)
        t[c] = std::clamp(static_cast<int>(d[c] + delta), 0, maximum);
}

// What differs between byte and word pixels; the dispatch over the modes
// is shared.
struct BytePixels {
    using T = BYTE;
    static constexpr int kMax = 255;
    static int Luma(const BYTE* p) { return Luma8(p); }
    static void Hsl(int mode, const BYTE* d, const BYTE* s, int* t) { HslTarget8(mode, d, s, t); }
    static void Luminosity(const BYTE* d, const BYTE* s, int* t) { LuminosityTarget(d, s, 2, 1, 0, 255, t); }
    static void Channels(int mode, const BYTE* d, const BYTE* s, int channels, const int* mix, int* t)
    {
        const int avg = (d[0] + d[1] + d[2]) / 3;
        for (int c = 0; c < channels; ++c)
            t[c] = Target8(mode, d[c], s[c], avg, mix);
    }
    static void Coverage(BYTE* d, const int* t, int amount, int channels) { ApplyCoverage8(d, t, amount, channels); }
};

struct WordPixels {
    using T = WORD;
    static constexpr int kMax = 65535;
    static int Luma(const WORD* p) { return Luma16(p); }
    static void Hsl(int mode, const WORD* d, const WORD* s, int* t) { HslTarget16(mode, d, s, t); }
    static void Luminosity(const WORD* d, const WORD* s, int* t) { LuminosityTarget(d, s, 0, 1, 2, 65535, t); }
    static void Channels(int mode, const WORD* d, const WORD* s, int channels, const int*, int* t)
    {
        const int sum = d[0] + d[1] + d[2];
        for (int c = 0; c < channels; ++c)
            t[c] = Target16(mode, d[c], s[c], sum);
    }
    static void Coverage(WORD* d, const int* t, int amount, int channels) { ApplyCoverage16(d, t, amount, channels); }
};

template <typename Pixels, typename T = typename Pixels::T>
void BlendModePixel(T* d, const T* s, int amount, int mode, int channels, const int* mix)
{
    int t[4] = {kNoTarget, kNoTarget, kNoTarget, kNoTarget};
    switch (mode) {
    case kBlendNormal:
        for (int c = 0; c < channels; ++c)
            t[c] = s[c];
        break;
    case kBlendDissolve:
        Dissolve(d, s, amount, Pixels::kMax, channels);
        return;
    case kBlendDarkerColor:
    case kBlendLighterColor: {
        const int ys = Pixels::Luma(s), yd = Pixels::Luma(d);
        const T* chosen = (mode == kBlendDarkerColor ? ys < yd : yd < ys) ? s : d;
        for (int c = 0; c < channels; ++c)
            t[c] = chosen[c];
        break;
    }
    case kBlendHue:
    case kBlendSaturation:
    case kBlendColor:
        Pixels::Hsl(mode, d, s, t);
        break;
    case kBlendLuminosity:
        Pixels::Luminosity(d, s, t);
        break;
    default:
        Pixels::Channels(mode, d, s, channels, mix, t);
        break;
    }
    Pixels::Coverage(d, t, amount, channels);
}

} // namespace

void BlendModePixel8(BYTE* d, const BYTE* s, int amount, int mode, int channels, const int* mix)
{
    BlendModePixel<BytePixels>(d, s, amount, mode, channels, mix);
}

void BlendModePixel16(WORD* d, const WORD* s, int amount, int mode, int channels)
{
    BlendModePixel<WordPixels>(d, s, amount, mode, channels, nullptr);
}

void BlendModeGrey8(BYTE* d, BYTE s, int amount, int mode, const int* mix)
{
    int t;
    switch (mode) {
    case kBlendNormal:
    case kBlendLuminosity: t = s; break;
    case kBlendDissolve: Dissolve(d, &s, amount, 255, 1); return;
    case kBlendDarkerColor: t = std::min<int>(*d, s); break;
    case kBlendLighterColor: t = std::max<int>(*d, s); break;
    case kBlendHue:
    case kBlendSaturation:
    case kBlendColor:
    case kBlendLinearBurn: t = kNoTarget; break;
    default: t = Target8(mode, *d, s, *d, mix); break;
    }
    ApplyCoverage8(d, &t, amount, 1);
}

void BlendModeGrey16(WORD* d, WORD s, int amount, int mode)
{
    int t;
    switch (mode) {
    case kBlendNormal:
    case kBlendLuminosity: t = s; break;
    case kBlendDissolve: Dissolve(d, &s, amount, 65535, 1); return;
    case kBlendDarkerColor: t = std::min<int>(*d, s); break;
    case kBlendLighterColor: t = std::max<int>(*d, s); break;
    case kBlendHue:
    case kBlendSaturation:
    case kBlendColor:
    case kBlendLinearDodge: t = kNoTarget; break;
    default: t = Target16(mode, *d, s, 3 * *d); break;
    }
    ApplyCoverage16(d, &t, amount, 1);
}

void BlendModeRGB8(BYTE* d, const BYTE* s, int amount, int mode) { BlendModePixel8(d, s, amount, mode, 3, nullptr); }
