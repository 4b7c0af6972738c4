#pragma once
// Parameters of the resample filter: the output size and the method.
#include "imaging/filters/FilterParams.h"

class CResampleParams : public CFilterParams {
public:
    // Only the resample settings are compared; the run settings of the base
    // record are not part of what a cached result depends on.
    bool IsEqual(const CFilterParams& other) const override;
    CFilterParams* Clone() const override { return new CResampleParams(*this); }
    void Reset() override { *this = CResampleParams(); }

    INT Width = 0;       // 0 gives an empty result
    INT Height = 0;
    // 0 box, 1 triangle, 2 Hermite, 3 bell, 4 cubic B-spline, 5 Lanczos 3,
    // 6 Mitchell; 7 the high-quality cubic with edge refinement for 24- and
    // 64-bit colour of at least 8 x 8 (else Lanczos 3); 8 nearest neighbour
    // for 8-bit grey; others Lanczos 3.
    INT Mode = 5;
    float Sharpening = 0.0f;  // mode 7: the cubic's sharpness, 0 to 1.5
    INT SharpenFlag = 0;      // mode 7: warm hues are refined less
    INT FloatPath = 1;
};
