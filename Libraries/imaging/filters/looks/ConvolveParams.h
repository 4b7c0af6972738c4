#pragma once
// Parameters of the user-defined convolution: a 3 x 3 kernel row by row,
// the divisor, the offset added after dividing, and whether the one-pixel
// border keeps the source's pixels.
#include "imaging/filters/FilterParams.h"

#include <array>
#include <vector>

class CConvolveParams : public CFilterParams {
public:
    static constexpr std::array<INT, 9> DefaultKernel = {0, -1, 0, -1, 4, -1, 0, -1, 0};

    bool IsEqual(const CFilterParams& other) const override
    {
        const auto* own = dynamic_cast<const CConvolveParams*>(&other);
        return own && CFilterParams::IsEqual(other) && Matrix == own->Matrix &&
               DivisionFactor == own->DivisionFactor && Bias == own->Bias && RestoreEdges == own->RestoreEdges;
    }
    CFilterParams* Clone() const override { return new CConvolveParams(*this); }
    void Reset() override { *this = CConvolveParams(); }

    std::vector<INT> Matrix{DefaultKernel.begin(), DefaultKernel.end()};
    INT DivisionFactor = 1;
    INT Bias = 0;
    INT RestoreEdges = 0;
};
