#pragma once
// Formatting of trace texts. Format strings follow the program's wide
// conventions: %s and %c take wide text, %S, %hs and %hc narrow text, %ls and
// %lc wide text; %I64d, %I64u, %I64x and %Id take 64-bit and pointer-sized
// integers (see TranslateWideFormat).
#include <cstdarg>
#include <string>

namespace zvk::diagnostics {

// Formats into at most `maxLength` characters; longer output is cut. An
// unusable format gives an empty text.
std::wstring FormatTraceText(std::size_t maxLength, const wchar_t* format, va_list arguments);

}  // namespace zvk::diagnostics
