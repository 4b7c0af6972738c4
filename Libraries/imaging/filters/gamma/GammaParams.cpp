#include "imaging/filters/gamma/GammaParams.h"

#include <cstring>

bool CGammaParams::IsEqual(const CFilterParams& other) const
{
    const auto* gamma = dynamic_cast<const CGammaParams*>(&other);
    // Bit-exact: two records that differ in the last bit of the gamma are
    // two different settings.
    return gamma && CFilterParams::IsEqual(other) && std::memcmp(&Gamma, &gamma->Gamma, sizeof Gamma) == 0 &&
           ColorTable == gamma->ColorTable;
}
