#pragma once
// Parameters of the colorize filter: hue and saturation in hundredths of
// their full range.
#include "imaging/filters/FilterParams.h"

class CColorizeParams : public CFilterParams {
public:
    bool IsEqual(const CFilterParams& other) const override
    {
        const auto* own = dynamic_cast<const CColorizeParams*>(&other);
        return own && CFilterParams::IsEqual(other) && HuePer == own->HuePer && SatPer == own->SatPer;
    }
    CFilterParams* Clone() const override { return new CColorizeParams(*this); }
    void Reset() override { *this = CColorizeParams(); }

    INT HuePer = 8;
    INT SatPer = 24;
};
