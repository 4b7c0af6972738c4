#pragma once
// Parameters of the gamma filter: the gamma value and, for images with a
// colour table, the table to correct (callers copy the image's own in).
#include "imaging/filters/FilterParams.h"

#include <vector>

class CGammaParams : public CFilterParams {
public:
    bool IsEqual(const CFilterParams& other) const override;
    CFilterParams* Clone() const override { return new CGammaParams(*this); }

    double Gamma = 1.0;
    std::vector<DWORD> ColorTable;  // entries blue, green, red, reserved
};
