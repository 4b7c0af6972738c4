#pragma once
// The display looks an image view can show, and the filter behind each.
// Only the picture on screen is filtered; the image is never changed.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "platform/WinTypes.h"

enum DisplayEffectType : int {
    DisplayEffectSharpenEdges = 0,
    DisplayEffectNegative = 1,
    DisplayEffectUnsharpMask = 2,
    DisplayEffectVibrance = 3,
    DisplayEffectLocalContrast = 4,
    DisplayEffectOrtonGlow = 5,
    DisplayEffectLomo = 6,
    DisplayEffectBlackAndWhite = 7,
    DisplayEffectColorize = 8,
    DisplayEffectNone = 9,  // the view's value while no look is on
};

// The look `type` applied to `input` (converted to 24-bit RGB first when it
// has another pixel format) with the look's fixed settings; empty for an
// empty input, an unknown type, a failed or cancelled filter. The
// vibrance and local-contrast looks have no filter in this program yet and
// give no result.
CDIBPtr ApplyDisplayEffect(int type, const CDIBPtr& input, ImagingProgressCallback progress, void* context);
