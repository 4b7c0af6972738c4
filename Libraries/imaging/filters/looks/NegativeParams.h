#pragma once
// The negative has no settings of its own.
#include "imaging/filters/FilterParams.h"

class CNegativeParams : public CFilterParams {
public:
    bool IsEqual(const CFilterParams& other) const override
    {
        return dynamic_cast<const CNegativeParams*>(&other) != nullptr;
    }
    CFilterParams* Clone() const override { return new CNegativeParams(*this); }
    void Reset() override { *this = CNegativeParams(); }
};
