#pragma once
// Numbers as field text, always in the C locale whatever the process locale.
#include <string>
#include <string_view>

namespace tableengine {

// Blanks around the number are skipped; false when no number remains.
bool ParseNumber(std::string_view text, double& value);
// Fixed notation with the decimals.
std::string FormatNumber(double value, int decimals);
// Right-aligned in width characters; asterisks when it does not fit.
std::string FormatNumberField(double value, unsigned width, int decimals);

}  // namespace tableengine
