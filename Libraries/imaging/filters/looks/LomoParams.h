#pragma once
// Parameters of the toy-camera look: the colour distortion (strength of the
// cross-processed tone curves, percent) and the vignetting (how dark the
// corners get, percent).
#include "imaging/filters/FilterParams.h"

class CLomoParams : public CFilterParams {
public:
    bool IsEqual(const CFilterParams& other) const override
    {
        const auto* own = dynamic_cast<const CLomoParams*>(&other);
        return own && CFilterParams::IsEqual(other) && ColorDistotion == own->ColorDistotion &&
               Vignetting == own->Vignetting;
    }
    CFilterParams* Clone() const override { return new CLomoParams(*this); }
    void Reset() override { *this = CLomoParams(); }

    INT ColorDistotion = 20;
    INT Vignetting = 50;
};
