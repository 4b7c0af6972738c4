#pragma once
// The toy-camera look: cross-processed tone curves (reds and greens pushed
// along an S-curve, blues flattened) by the colour distortion, and corners
// darkened by the vignetting.
#include "imaging/filters/looks/Rgb24LookFilter.h"

class CLomo : public CRgb24LookFilter {
protected:
    bool Render(const CDIB& source, CDIB& target, const CFilterParams& params) override;
};
