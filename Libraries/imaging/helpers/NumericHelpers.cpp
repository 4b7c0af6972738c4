#include "imaging/helpers/NumericHelpers.h"

#include "common/curves/CurveInterpolator.h"

#include <cpuid.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <memory>

bool HasCpuFeature(int index)
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    unsigned ecx1 = 0, edx1 = 0, ecxExt = 0, edxExt = 0;
    if (__get_cpuid(1, &a, &b, &c, &d)) {
        ecx1 = c;
        edx1 = d;
    }
    if (__get_cpuid(0x80000001, &a, &b, &c, &d)) {
        ecxExt = c;
        edxExt = d;
    }
    switch (index) {
    case 0: return edx1 & (1u << 23);
    case 1: return edx1 & (1u << 25);
    case 2: return edx1 & (1u << 26);
    case 3: return ecx1 & (1u << 0);
    case 4: return ecx1 & (1u << 9);
    case 5: return ecx1 & (1u << 19);
    case 6: return ecx1 & (1u << 20);
    case 7: return ecxExt & (1u << 6);
    case 8: return ecx1 & (1u << 28);
    case 9: return ecxExt & (1u << 11);
    case 10: return ecx1 & (1u << 12);
    case 11: return ecxExt & (1u << 16);
    case 12: return edxExt & (1u << 29);
    default: return false;
    }
}

void FillGaussianSamples(float centre, float offset, float height, float width, float* output, int count)
{
    const float twoWidthSquared = 2 * width * width;
    // Blocks of four use the approximate reciprocal refined by one Newton
    // step, as the vector code always has; the remainder divides exactly.
    const __m128 d = _mm_set1_ps(twoWidthSquared);
    __m128 r = _mm_rcp_ps(d);
    r = _mm_mul_ps(r, _mm_sub_ps(_mm_set1_ps(2.0f), _mm_mul_ps(d, r)));
    const float reciprocal = _mm_cvtss_f32(r);
    int i = 0;
    for (; i + 4 <= count; i += 4)
        for (int k = i; k < i + 4; ++k) {
            const float x = static_cast<float>(k) - centre;
            output[k] = offset + height * std::exp(-(x * x) * reciprocal);
        }
    for (; i < count; ++i) {
        const float x = static_cast<float>(i) - centre;
        output[i] = offset + height * std::exp(-(x * x) / twoWidthSquared);
    }
}

int MapSliderToSize(double fraction, int maximum)
{
    auto spline = std::make_unique<CurveInterpolator>();
    spline->Init();
    const CurvePair points[3] = {{1, 1}, {25, std::min(static_cast<int>(maximum * 0.25), 100)}, {100, maximum}};
    spline->LoadPairs(points, 3);
    spline->ComputeCoefficients();
    const int percent = std::clamp(static_cast<int>(fraction * 100), 0, 100);
    return static_cast<int>(spline->Evaluate(percent));
}

namespace {

int Blend(int channel, int toward, float f)
{
    return static_cast<int>(std::nearbyint(static_cast<float>(channel) * (1 - f) + static_cast<float>(toward) * f));
}

} // namespace

void BlendClippingIndicator(int* red, int* green, int* blue, int maximum, int low, int high)
{
    int n = (*red >= high) + (*green >= high) + (*blue >= high);
    if (n) {
        const float f = static_cast<float>(n) * 0.33333334f;
        *red = Blend(*red, maximum, f);
        *green = Blend(*green, 0, f);
        *blue = Blend(*blue, 0, f);
        return;
    }
    n = (*red <= low) + (*green <= low) + (*blue <= low);
    if (n) {
        const float f = static_cast<float>(n) * 0.33333334f;
        *red = Blend(*red, 0, f);
        *green = Blend(*green, maximum, f);
        *blue = Blend(*blue, 0, f);
    }
}

