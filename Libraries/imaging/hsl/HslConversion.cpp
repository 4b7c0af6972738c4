#include "imaging/hsl/HslConversion.h"

#include <algorithm>

namespace {

// `twiceMax` is 510 or 131070: lightness is (max + min) / twiceMax.
void ToHsl(int red, int green, int blue, float twiceMax, float* hue, float* saturation, float* lightness)
{
    const int mx = std::max({red, green, blue});
    const int mn = std::min({red, green, blue});
    const float l = static_cast<float>(mx + mn) / twiceMax;
    *lightness = l;
    if (mx == mn) {
        *hue = -1.0f;
        *saturation = 0.0f;
        return;
    }
    const float spread = static_cast<float>(mx - mn);
    const float f = l > 0.5f ? twiceMax - static_cast<float>(mx + mn) : static_cast<float>(mx + mn);
    *saturation = spread / f;
    // The maximum is looked for in the order red, green, blue, so a tie
    // between red and another channel counts as red.
    const float g = 6.0f * spread;
    float h;
    if (red == mx) {
        h = green == mn ? static_cast<float>(mx - blue) / g + 5.0f / 6.0f : 1.0f / 6.0f - static_cast<float>(mx - green) / g;
    } else if (green == mx) {
        h = blue == mn ? static_cast<float>(mx - red) / g + 1.0f / 6.0f : 0.5f - static_cast<float>(mx - blue) / g;
    } else {
        h = red == mn ? static_cast<float>(mx - green) / g + 0.5f : 5.0f / 6.0f - static_cast<float>(mx - red) / g;
    }
    *hue = h;
}

// Components 0 ... 1 in red, green, blue order.
void FromHsl(float hue, float saturation, float lightness, float* rgb)
{
    if (saturation == 0.0f || hue == -1.0f) {
        rgb[0] = rgb[1] = rgb[2] = lightness;
        return;
    }
    const float m2 = lightness <= 0.5f ? lightness * (1.0f + saturation) : lightness + saturation - lightness * saturation;
    const float m1 = 2.0f * lightness - m2;
    const float x = 6.0f * hue;
    const int k = static_cast<int>(x);
    const float ramp = (x - static_cast<float>(k)) * (m2 - m1);
    switch (k) {
    case 1: rgb[0] = m2 - ramp; rgb[1] = m2; rgb[2] = m1; break;
    case 2: rgb[0] = m1; rgb[1] = m2; rgb[2] = m1 + ramp; break;
    case 3: rgb[0] = m1; rgb[1] = m2 - ramp; rgb[2] = m2; break;
    case 4: rgb[0] = m1 + ramp; rgb[1] = m1; rgb[2] = m2; break;
    case 5: rgb[0] = m2; rgb[1] = m1; rgb[2] = m2 - ramp; break;
    default: rgb[0] = m2; rgb[1] = m1 + ramp; rgb[2] = m1; break;
    }
}

// trunc(c * scale + 0.5) kept inside the channel's range.
unsigned ToChannel(float c, float scale)
{
    return static_cast<unsigned>(std::clamp(c * scale + 0.5f, 0.0f, scale));
}

} // namespace

void RgbToHsl(BYTE red, BYTE green, BYTE blue, float* hue, float* saturation, float* lightness)
{
    ToHsl(red, green, blue, 510.0f, hue, saturation, lightness);
}

void HslToRgb(float hue, float saturation, float lightness, BYTE* red, BYTE* green, BYTE* blue)
{
    float rgb[3];
    FromHsl(hue, saturation, lightness, rgb);
    *red = static_cast<BYTE>(ToChannel(rgb[0], 255.0f));
    *green = static_cast<BYTE>(ToChannel(rgb[1], 255.0f));
    *blue = static_cast<BYTE>(ToChannel(rgb[2], 255.0f));
}

void RGB16ToHSL(WORD red, WORD green, WORD blue, float* hue, float* saturation, float* lightness)
{
    ToHsl(red, green, blue, 131070.0f, hue, saturation, lightness);
}

void HSLToRGB16(float hue, float saturation, float lightness, WORD* red, WORD* green, WORD* blue)
{
    float rgb[3];
    FromHsl(hue, saturation, lightness, rgb);
    *red = static_cast<WORD>(ToChannel(rgb[0], 65535.0f));
    *green = static_cast<WORD>(ToChannel(rgb[1], 65535.0f));
    *blue = static_cast<WORD>(ToChannel(rgb[2], 65535.0f));
}
