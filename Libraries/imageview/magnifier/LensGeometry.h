#pragma once
// The arithmetic of the magnifier's lens: which part of the page it shows,
// where on the lens that part goes, and how its pixels are scaled.
#include "platform/GeometryRecords.h"

struct LensSettings {
    SIZE lens{200, 200};
    POINT centre{0, 0};         // page pixel in the middle of the lens
    double magnification = 1.0;
    double viewZoom = 1.0;
    bool relative = true;       // the magnification multiplies the view's zoom
    bool smooth = true;
};

enum class LensScaling { StretchDown, Interpolate, Replicate };

struct LensPlan {
    RECT source{0, 0, 0, 0};       // page pixels, right and bottom exclusive
    RECT destination{0, 0, 0, 0};  // lens pixels
    LensScaling scaling = LensScaling::Replicate;
};

// The magnification actually applied to page pixels.
double EffectiveMagnification(const LensSettings& settings);

// The source size (lens / magnification, divided again by the view's zoom
// when relative; truncated, at least 1) and its origin (centre minus half
// the size, at least 0), before the page is taken into account.
RECT LensSourceRect(const LensSettings& settings);

// The plan for a page of `page` size decoded whole: the source moved up and
// left to end at the page's edge, narrowed to a page smaller than it (and
// then centred on the lens), and the scaling: a stretch copy when the lens
// is smaller than its source, interpolation above a magnification of 1.2
// (relative to the view's zoom when relative) with smoothing on, pixel
// replication otherwise.
LensPlan PlanLens(const LensSettings& settings, SIZE page);
