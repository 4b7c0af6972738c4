#pragma once
// Hue, saturation and lightness of 8-bit and 16-bit colours. Hue is a
// fraction of a full turn (pure red gives 1.0, just past red a little
// above 0) and -1 for greys; saturation and lightness are 0 ... 1.
#include "platform/WinTypes.h"

void RgbToHsl(BYTE red, BYTE green, BYTE blue, float* hue, float* saturation, float* lightness);
// Each channel trunc(value * 255 + 0.5); a hue of -1 or a saturation of 0
// gives the grey of the lightness.
void HslToRgb(float hue, float saturation, float lightness, BYTE* red, BYTE* green, BYTE* blue);

void RGB16ToHSL(WORD red, WORD green, WORD blue, float* hue, float* saturation, float* lightness);
void HSLToRGB16(float hue, float saturation, float lightness, WORD* red, WORD* green, WORD* blue);
