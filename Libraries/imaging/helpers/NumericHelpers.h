#pragma once
// Small numeric helpers shared by filters, tools and the develop pipeline.
#include "platform/WinTypes.h"

// Processor features by index: 0 MMX, 1 SSE, 2 SSE2, 3 SSE3, 4 SSSE3,
// 5 SSE4.1, 6 SSE4.2, 7 SSE4a, 8 AVX (the identification bit only), 9 XOP,
// 10 FMA3, 11 FMA4, 12 64-bit long mode; false for any other index.
bool HasCpuFeature(int index);
// output[i] = offset + height x exp(-(i - centre)^2 / (2 width^2)), single
// precision, for i = 0 ... count - 1.
void FillGaussianSamples(float centre, float offset, float height, float width, float* output, int count);
// A brush-size slider: the natural cubic spline through (1, 1),
// (25, min(maximum / 4, 100)) and (100, maximum) at the slider's percent.
int MapSliderToSize(double fraction, int maximum);
// Moves a pixel a third of the way toward pure red per channel at or above
// `high`; failing that, toward pure green per channel at or below `low`.
// Rounded with the thread's floating-point rounding mode.
void BlendClippingIndicator(int* red, int* green, int* blue, int maximum, int low, int high);
// Linear blends with a weight of 256 (8 bits) or 65536 (16 bits) for one;
// the step is floored, so a weight of 255 stops short of most targets.
// Inline: the compositing loops call them once per channel.
inline void Lerp8(BYTE* out, int target, int start, int weight)
{
    *out = static_cast<BYTE>(start + (((target - start) * weight) >> 8));
}
inline void Lerp16(WORD* out, int target, int start, int weight)
{
    *out = static_cast<WORD>(start + ((static_cast<long long>(weight) * (target - start)) >> 16));
}
inline void Lerp16InPlace(WORD* value, int target, int weight) { Lerp16(value, target, *value, weight); }
// Nearest, ties to even, whatever the thread's floating-point rounding mode.
// For values inside the 64-bit integer range (pixel values always are); the
// floor is taken through the integer conversion, which truncates in every
// mode and needs no library call.
inline float RoundHalfEven(float x)
{
    float down = static_cast<float>(static_cast<long long>(x));
    if (down > x)
        down -= 1.0f;
    const float rest = x - down;
    if (rest > 0.5f || (rest == 0.5f && (static_cast<long long>(down) & 1) != 0))
        return down + 1.0f;
    return down;
}
