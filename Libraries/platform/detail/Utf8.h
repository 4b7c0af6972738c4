#pragma once
// Conversions between the program's wide text and the UTF-8 that file
// names, syslog and stderr take. Neither refuses input: what cannot be
// converted becomes U+FFFD.
#include <string>
#include <string_view>

namespace zvk::platform::detail {

std::string WideToUtf8(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view text);

}  // namespace zvk::platform::detail
