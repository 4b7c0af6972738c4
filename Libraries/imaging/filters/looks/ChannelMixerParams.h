#pragma once
// Parameters of the channel mixer: the weight of each channel in percent
// (the record keeps them in the order red, blue, green) and a brightness
// added to the mixed value.
#include "imaging/filters/FilterParams.h"

class CChannelMixerParams : public CFilterParams {
public:
    bool IsEqual(const CFilterParams& other) const override
    {
        const auto* own = dynamic_cast<const CChannelMixerParams*>(&other);
        return own && CFilterParams::IsEqual(other) && Red == own->Red && Blue == own->Blue &&
               Green == own->Green && Brightness == own->Brightness;
    }
    CFilterParams* Clone() const override { return new CChannelMixerParams(*this); }
    void Reset() override { *this = CChannelMixerParams(); }

    INT Red = 30;
    INT Blue = 11;
    INT Green = 59;
    INT Brightness = 0;
};
