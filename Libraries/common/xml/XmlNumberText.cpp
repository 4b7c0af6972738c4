#include "common/xml/XmlNumberText.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace {

bool IsCSpace(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

std::wstring Widen(const char* begin, const char* end) {
  return std::wstring(begin, end);
}

int DigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return static_cast<int>(c - L'0');
  if (c >= L'a' && c <= L'z') return static_cast<int>(c - L'a') + 10;
  if (c >= L'A' && c <= L'Z') return static_cast<int>(c - L'A') + 10;
  return 99;
}

// Reads digits of the base, saturating at the limit; returns false when none.
bool ReadDigits(const wchar_t*& p, int base, std::uint64_t limit, std::uint64_t& value,
                bool& overflow) {
  const wchar_t* start = p;
  value = 0;
  overflow = false;
  for (; DigitValue(*p) < base; ++p) {
    if (overflow) continue;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(DigitValue(*p));
    if (value > limit) overflow = true;
  }
  return p != start;
}

}  // namespace

std::wstring FormatXmlInt(INT value) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Widen(buffer, result.ptr);
}

std::wstring FormatXmlUInt(UINT value) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Widen(buffer, result.ptr);
}

std::wstring FormatXmlFixed(double value, int decimals) {
  // Large enough for DBL_MAX with any reasonable number of decimals.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                              decimals);
  if (result.ec != std::errc()) return L"0";
  return Widen(buffer, result.ptr);
}

INT ReadXmlInt(const wchar_t* text) {
  if (text == nullptr) return 0;
  const wchar_t* p = text;
  while (IsCSpace(*p)) ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = (*p++ == L'-');
  constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<INT>::max()) + 1;
  std::uint64_t magnitude = 0;
  bool overflow = false;
  if (!ReadDigits(p, 10, kLimit, magnitude, overflow)) return 0;
  if (negative) {
    if (overflow || magnitude >= kLimit) return std::numeric_limits<INT>::min();
    return -static_cast<INT>(magnitude);
  }
  if (overflow || magnitude >= kLimit) return std::numeric_limits<INT>::max();
  return static_cast<INT>(magnitude);
}

UINT ReadXmlUInt(const wchar_t* text) {
  if (text == nullptr) return 0;
  const wchar_t* p = text;
  while (IsCSpace(*p)) ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = (*p++ == L'-');
  int base = 10;
  if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X') && DigitValue(p[2]) < 16) {
    base = 16;
    p += 2;
  } else if (p[0] == L'0') {
    base = 8;
  }
  constexpr std::uint64_t kLimit = std::numeric_limits<UINT>::max();
  std::uint64_t magnitude = 0;
  bool overflow = false;
  if (!ReadDigits(p, base, kLimit, magnitude, overflow)) return 0;
  if (overflow) return std::numeric_limits<UINT>::max();
  UINT value = static_cast<UINT>(magnitude);
  return negative ? static_cast<UINT>(0u - value) : value;
}

double ReadXmlDouble(const wchar_t* text) {
  if (text == nullptr) return 0.0;
  const wchar_t* p = text;
  while (IsCSpace(*p)) ++p;
  // from_chars reads narrow text and takes no "+": copy the plausible prefix.
  std::string narrow;
  bool plus = false;
  if (*p == L'+') {
    plus = true;
    ++p;
  }
  for (; *p != L'\0' && narrow.size() < 512; ++p) {
    wchar_t c = *p;
    bool usable = (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') ||
                  (c >= L'A' && c <= L'Z') || c == L'.' || c == L'-' || c == L'+' ||
                  c == L'(' || c == L')' || c == L'_';
    if (!usable) break;
    narrow.push_back(static_cast<char>(c));
  }
  if (plus && !narrow.empty() && narrow[0] == '-') return 0.0;
  double value = 0.0;
  auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value,
                                std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // The C run time answers the largest magnitude or 0, keeping the sign.
    bool negative = !narrow.empty() && narrow[0] == '-';
    // Decide by the exponent's sign whether it overflowed or underflowed.
    auto e = narrow.find_first_of("eE");
    bool underflow = e != std::string::npos && e + 1 < narrow.size() && narrow[e + 1] == '-';
    double magnitude = underflow ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -magnitude : magnitude;
  }
  if (result.ec != std::errc()) return 0.0;
  return value;
}

bool ReadXmlDecimalDigits(const wchar_t*& text, UINT& value) {
  std::uint64_t magnitude = 0;
  bool overflow = false;
  if (!ReadDigits(text, 10, std::numeric_limits<UINT>::max(), magnitude, overflow)) {
    value = 0;
    return false;
  }
  value = overflow ? std::numeric_limits<UINT>::max() : static_cast<UINT>(magnitude);
  return true;
}
