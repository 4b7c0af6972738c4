#pragma once
// A tone curve from black and white points, contrast, brightness,
// exposure, gamma and fill light, applied to all channels alike; and
// per-channel black, white and gamma. Levels are in the image's own scale:
// 0 to 255, or 0 to 65535 for 16-bit grey and 64-bit images.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"

struct ToneLevels {
    INT BlackPoint = 0;
    INT WhitePoint = 255;
    INT Contrast = 0;        // weight of the S-curve, x 0.02
    INT Brightness = 0;      // percent of full scale
    double Exposure = 0.0;   // stops
    double Gamma = 1.0;      // the curve raises to 1 / Gamma
    double FillLight = 0.0;  // lifts (positive) or lowers the tones, and changes saturation
};

// Source of 8, 16, 24, 32 or 64 bits into a result of the same bit count
// and size; needs BlackPoint < WhitePoint. An 8-bit source maps its colour
// table's green through the curve and the result gets the grey ramp. With
// `clipWarning` (24, 32, 64 bits) pixels the curve pushed to full scale
// turn pure red, else pixels it pushed to 0 pure green. Progress is
// (context, percent, 100) whenever the percentage grows; a zero answer
// stops with false, the rows done so far written.
bool ApplyToneLevels(const CDIBPtr& source, const CDIBPtr& result, const ToneLevels& levels,
                     ImagingProgressCallback progress, void* context, bool clipWarning);
// Red, green and blue each through their own black, white and gamma (the
// other fields are not read); 24, 32 or 64 bits; alpha is copied. The clip
// warning judges the source: a channel above its white point gives pure
// red, else one below its black point pure green.
bool ApplyChannelLevels(const CDIBPtr& source, const CDIBPtr& result, const ToneLevels& red, const ToneLevels& green,
                        const ToneLevels& blue, ImagingProgressCallback progress, void* context, bool clipWarning);
