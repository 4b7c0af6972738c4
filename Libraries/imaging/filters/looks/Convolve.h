#pragma once
// The user-defined 3 x 3 convolution of 24-bit RGB pictures. A divisor of 1
// or less divides by the kernel's sum when that is positive, so that a
// sharpening kernel keeps the picture's brightness; positions outside the
// picture are read at the edge.
#include "imaging/filters/looks/Rgb24LookFilter.h"

class CConvolve : public CRgb24LookFilter {
protected:
    bool Render(const CDIB& source, CDIB& target, const CFilterParams& params) override;
};
