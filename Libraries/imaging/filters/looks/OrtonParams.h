#pragma once
// Parameters of the glow look: the blur amount (the blur's sigma is this
// fraction of 50 pixels).
#include "imaging/filters/FilterParams.h"

class COrtonParams : public CFilterParams {
public:
    bool IsEqual(const CFilterParams& other) const override
    {
        const auto* own = dynamic_cast<const COrtonParams*>(&other);
        return own && CFilterParams::IsEqual(other) && Blurring == own->Blurring;
    }
    CFilterParams* Clone() const override { return new COrtonParams(*this); }
    void Reset() override { *this = COrtonParams(); }

    double Blurring = 0.2;
};
