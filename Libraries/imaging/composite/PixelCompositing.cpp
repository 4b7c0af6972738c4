#include "imaging/composite/PixelCompositing.h"

#include "imaging/blend/BlendModes.h"
#include "imaging/helpers/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Alpha compositing of bytes with a translucent alpha, in single precision.
void CompositeTranslucent8(BYTE* d, const BYTE* s, int coverage)
{
    const float sA = s[3] / 255.0f;
    const float dA = d[3] / 255.0f;
    const float alpha = dA * (1.0f - sA) + sA;
    float k[3];
    for (int c = 0; c < 3; ++c)
        k[c] = (d[c] / 255.0f) * dA * (1.0f - sA) + (s[c] / 255.0f) * sA;
    if (coverage >= 255) {
        const int a = static_cast<int>(std::min(alpha * 255.0f, 255.0f));
        d[3] = static_cast<BYTE>(a);
        for (int c = 0; c < 3; ++c)
            d[c] = a == 0 ? 0 : static_cast<BYTE>(RoundHalfEven(std::min(k[c] * 65025.0f / static_cast<float>(a), 255.0f)));
        return;
    }
    const float u = coverage / 255.0f;
    const int a = static_cast<int>(std::min((std::min(alpha, 1.0f) * u + dA * (1.0f - u)) * 255.0f, 255.0f));
    const float w = a == 0 ? 0.0f : 65025.0f / static_cast<float>(a);
    for (int c = 0; c < 3; ++c) {
        const float premultiplied = (d[c] / 255.0f) * dA * (1.0f - u) + std::min(k[c], 1.0f) * u;
        d[c] = a == 0 ? 0 : static_cast<BYTE>(RoundHalfEven(std::min(premultiplied * w, 255.0f)));
    }
    d[3] = static_cast<BYTE>(a);
}

void CompositeTranslucent16(WORD* d, const WORD* s, int coverage)
{
    const float sA = s[3] / 65535.0f;
    const float dA = d[3] / 65535.0f;
    float alpha = dA * (1.0f - sA) + sA;
    float k[3];
    for (int c = 0; c < 3; ++c)
        k[c] = (d[c] / 65535.0f) * dA * (1.0f - sA) + (s[c] / 65535.0f) * sA;
    if (coverage < 65535) {
        const float u = coverage / 65535.0f;
        alpha = std::min(alpha, 1.0f) * u + dA * (1.0f - u);
        for (int c = 0; c < 3; ++c)
            k[c] = std::min(k[c], 1.0f) * u + (d[c] / 65535.0f) * dA * (1.0f - u);
    }
    const int a = static_cast<int>(std::min(alpha * 65535.0f, 65535.0f));
    d[3] = static_cast<WORD>(a);
    const float w = a == 0 ? 0.0f : 65535.0f * 65535.0f / static_cast<float>(a);
    for (int c = 0; c < 3; ++c)
        d[c] = a == 0 ? 0 : static_cast<WORD>(std::min(k[c] * w + 0.5f, 65535.0f));
}

// Alpha mode 1 through a blend mode: the source is first laid over the
// destination by its own alpha, the mode mixes that into the destination's
// colours, and the two alphas weigh the parts. `maximum` is 255 or 65535.
template <typename T, typename BlendColours>
void CompositeThroughMode(T* d, const T* s, int coverage, double maximum, BlendColours blend)
{
    const double o = s[3] / maximum;
    T p[4];
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<T>(std::min(static_cast<double>(static_cast<long long>(d[c] * (1.0 - o))) + s[c], maximum));
    p[3] = static_cast<T>(std::min(s[3] + static_cast<double>(static_cast<long long>(d[3] * (1.0 - o))), maximum));
    T t[4] = {d[0], d[1], d[2], d[3]};
    blend(t, p);
    const double cov = coverage / maximum;
    const double dFraction = d[3] / maximum;
    const double e = dFraction * o;
    const double oo = (1.0 - dFraction) * o;
    const bool sourceOpaque = s[3] == maximum;
    const bool destinationOpaque = d[3] == maximum;
    double colours[3];
    for (int c = 0; c < 3; ++c) {
        if (sourceOpaque && destinationOpaque)
            colours[c] = t[c];
        else if (sourceOpaque)
            colours[c] = t[c] * e + p[c] * oo;
        else if (destinationOpaque)
            colours[c] = d[c] * (1.0 - o) * dFraction + t[c] * e;
        else
            colours[c] = std::min(d[c] * (1.0 - o) * dFraction + p[c] * oo + t[c] * e, maximum);
    }
    const double baseAlpha = destinationOpaque ? maximum : d[3];
    const double alpha = (1.0 - cov) * baseAlpha + p[3] * cov;
    for (int c = 0; c < 3; ++c)
        d[c] = static_cast<T>(colours[c]);
    d[3] = static_cast<T>(alpha);
}

// The coverage step of bytes and words alike; `Max` is the full value.
template <typename T, int Max, void (*Lerp)(T*, int, int, int), void (*Translucent)(T*, const T*, int)>
void BlendPixel(T* d, const T* s, int coverage, int channels, int alphaMode)
{
    if (channels == 4 && alphaMode == kAlphaComposite) {
        if (s[3] == Max && d[3] == Max) {
            for (int c = 0; c < 3; ++c)
                Lerp(&d[c], s[c], d[c], coverage);
        } else {
            Translucent(d, s, coverage);
        }
        return;
    }
    if (coverage >= Max) {
        if (channels == 4 && alphaMode == kAlphaColourOnly)
            std::memcpy(d, s, 3 * sizeof(T));
        else if (channels == 4 && alphaMode == kAlphaOnly)
            d[3] = s[3];
        else
            std::memcpy(d, s, static_cast<size_t>(channels) * sizeof(T));
        return;
    }
    if (channels == 1) {
        Lerp(&d[0], s[0], d[0], coverage);
        return;
    }
    if (channels == 4 && alphaMode == kAlphaOnly) {
        Lerp(&d[3], s[3], d[3], coverage);
        return;
    }
    for (int c = 0; c < 3; ++c)
        Lerp(&d[c], s[c], d[c], coverage);
    if (channels == 4 && alphaMode == kAlphaAllChannels)
        Lerp(&d[3], s[3], d[3], coverage);
}

} // namespace

void BlendPixel8(BYTE* d, const BYTE* s, int coverage, int channels, int alphaMode)
{
    BlendPixel<BYTE, 255, Lerp8, CompositeTranslucent8>(d, s, coverage, channels, alphaMode);
}

void BlendPixel16(WORD* d, const WORD* s, int coverage, int channels, int alphaMode)
{
    BlendPixel<WORD, 65535, Lerp16, CompositeTranslucent16>(d, s, coverage, channels, alphaMode);
}

void BlendPixelMode8(BYTE* d, const BYTE* s, int coverage, int blendMode, int channels, int alphaMode, const int* mix)
{
    if (channels == 1) {
        BlendModeGrey8(d, s[0], coverage, blendMode, mix);
        return;
    }
    if (channels == 4 && alphaMode == kAlphaComposite) {
        CompositeThroughMode<BYTE>(d, s, coverage, 255.0,
                                   [&](BYTE* t, const BYTE* p) { BlendModePixel8(t, p, coverage, blendMode, 3, mix); });
        return;
    }
    BlendModePixel8(d, s, coverage, blendMode, channels == 4 && alphaMode == kAlphaAllChannels ? 4 : 3, mix);
}

void BlendPixelMode16(WORD* d, const WORD* s, int coverage, int blendMode, int channels, int alphaMode)
{
    if (channels == 1) {
        BlendModeGrey16(d, s[0], coverage, blendMode);
        return;
    }
    if (channels == 4 && alphaMode == kAlphaComposite) {
        CompositeThroughMode<WORD>(d, s, coverage, 65535.0,
                                   [&](WORD* t, const WORD* p) { BlendModePixel16(t, p, coverage, blendMode, 3); });
        return;
    }
    BlendModePixel16(d, s, coverage, blendMode, channels == 4 && alphaMode == kAlphaAllChannels ? 4 : 3);
}

void BlendPixel8To(BYTE* output, const BYTE* paint, const BYTE* base, int coverage, int alphaMode)
{
    switch (alphaMode) {
    case kAlphaColourOnly:
        for (int c = 0; c < 3; ++c)
            if (coverage >= 255)
                output[c] = paint[c];
            else
                Lerp8(&output[c], paint[c], base[c], coverage);
        break;
    case kAlphaComposite: {
        BYTE result[4] = {base[0], base[1], base[2], base[3]};
        BlendPixel8(result, paint, coverage, 4, kAlphaComposite);
        std::memcpy(output, result, 4);
        break;
    }
    case kAlphaAllChannels:
        for (int c = 0; c < 3; ++c)
            Lerp8(&output[c], paint[c], base[c], coverage);
        break;
    case kAlphaOnly:
        Lerp8(&output[3], paint[3], base[3], coverage);
        break;
    default:
        break;
    }
}

void BlendPixelRGBA16(WORD* d, const WORD* s, int coverage, int blendMode, int alphaMode)
{
    if (blendMode != kBlendNormal)
        BlendPixelMode16(d, s, coverage, blendMode, 4, alphaMode);
    else
        BlendPixel16(d, s, coverage, 4, alphaMode);
}
