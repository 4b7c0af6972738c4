#pragma once
// Parameters of the Gaussian blur: the radius in pixels of the image it
// blurs, whole-pixel kernels, and whether samples beyond the borders are
// left out (the kernel renormalised over those inside) or the border
// samples repeated outwards.
#include "imaging/filters/FilterParams.h"

class CGaussianBlurParams : public CFilterParams {
public:
    bool IsEqual(const CFilterParams& other) const override;
    CFilterParams* Clone() const override { return new CGaussianBlurParams(*this); }
    void Reset() override { *this = CGaussianBlurParams(); }

    float Radius = 30.0f;
    INT IntegerRadius = 0;
    INT StopBlurringAtBorders = 1;
};
