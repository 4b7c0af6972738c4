#include "tableengine/NumberText.h"

#include <charconv>
#include <cmath>

namespace tableengine {

bool ParseNumber(std::string_view text, double& value) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const std::size_t last = text.find_last_not_of(' ');
  std::string_view number = text.substr(first, last - first + 1);
  if (!number.empty() && number[0] == '+') number.remove_prefix(1);
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  return error == std::errc() && end == number.data() + number.size() && std::isfinite(value);
}

std::string FormatNumber(double value, int decimals) {
  if (value == 0) value = 0;  // no "-0"
  char text[400];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "0";
  return std::string(text, end);
}

std::string FormatNumberField(double value, unsigned width, int decimals) {
  std::string text = FormatNumber(value, decimals);
  if (text.size() > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace tableengine
