#pragma once
// Parameters of the plain unsharp mask: how far each value is pushed away
// from its blurred value (percent), the blur's radius (Gaussian sigma in
// pixels) and the smallest difference that is sharpened.
#include "imaging/filters/FilterParams.h"

class CUnsharpMaskParams : public CFilterParams {
public:
    bool IsEqual(const CFilterParams& other) const override
    {
        const auto* own = dynamic_cast<const CUnsharpMaskParams*>(&other);
        return own && CFilterParams::IsEqual(other) && Amount == own->Amount && Radius == own->Radius &&
               Threshold == own->Threshold;
    }
    CFilterParams* Clone() const override { return new CUnsharpMaskParams(*this); }
    void Reset() override { *this = CUnsharpMaskParams(); }

    INT Amount = 200;
    float Radius = 4.0f;
    INT Threshold = 0;
};
