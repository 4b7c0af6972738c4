#pragma once
// printf-style formatting of wide text with the conversions the program's
// format strings are written with: "%s" and "%c" take wide arguments, "%S",
// "%hs" and "%hc" narrow ones, "%ls"/"%lc" wide ones, and "%I64d"/"%I64u"/
// "%I64x" 64-bit integers. Everything else is the C library's.
#include <cstdarg>
#include <cstddef>
#include <string>

// The C library's form of a format string written as above.
std::wstring TranslateWideFormat(const wchar_t* format);

// Formats into buffer, which holds capacity wide characters. The output
// always ends with a terminator (when capacity > 0); text that does not fit
// is cut. Returns the length written, or -1 when the text was cut, the format
// was invalid or buffer is null or capacity 0.
int SPrintfW(wchar_t* buffer, std::size_t capacity, const wchar_t* format, ...);
int VSPrintfW(wchar_t* buffer, std::size_t capacity, const wchar_t* format, va_list arguments);
