#pragma once
// The closest fraction with a bounded denominator, from the continued
// fraction of a value: the last convergent whose denominator does not exceed
// maximumDenominator (at least 1). 1.5 -> 3/2, 0.3333 -> 1/3 (maximum 200).
#include <cstdint>

void ApproximateRational(double value, std::int32_t maximumDenominator, std::int32_t* numerator,
                         std::int32_t* denominator);
