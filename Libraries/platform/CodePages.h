#pragma once
// Code-page conversions in the shape the program's code calls them.
//
// Wide text is wchar_t (UTF-32 on Linux). The code pages known here:
//   CP_ACP   the "ANSI" code page, fixed to Windows-1252,
//   CP_OEMCP the "OEM" code page, fixed to code page 850,
//   CP_UTF8  UTF-8,
// plus 1252 and 850 by number. Any other code page fails.
//
// Both conversion functions follow the usual contract: a source length of -1
// means "up to and including the terminating zero"; an output size of 0 asks
// for the needed size without writing; an output that is too small makes the
// call fail (return 0) without a partial result that claims success.
// Undecodable input becomes U+FFFD unless the *_ERR_INVALID_CHARS flag asks for
// failure; an unmappable wide character becomes the default character ("?").
#include "platform/WinTypes.h"

#include <cstddef>
#include <string>
#include <string_view>

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_OEM850 = 850;
constexpr UINT CP_WINDOWS1252 = 1252;
constexpr UINT CP_UTF8 = 65001;

constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;
constexpr DWORD WC_ERR_INVALID_CHARS = 0x00000080;

// Narrow text of a code page to wide text. Returns the number of wide
// characters written (or needed when dstSize is 0), 0 on failure.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcLength,
                        wchar_t* dst, int dstSize);

// Wide text to narrow text of a code page. defaultChar replaces characters the
// code page cannot hold ("?" when null; must be null for UTF-8); usedDefault,
// when given, tells whether that happened. Returns the bytes written (or
// needed when dstSize is 0), 0 on failure.
int WideCharToMultiByte(UINT codePage, DWORD flags, const wchar_t* src, int srcLength,
                        char* dst, int dstSize, const char* defaultChar, BOOL* usedDefault);

// Plain helpers for the boundaries where text leaves or enters the program.
// True when every wide character is a Unicode character: no lone surrogate
// (0xD800 to 0xDFFF), nothing beyond U+10FFFF. Only such text survives the
// conversions below unchanged.
bool IsUnicodeText(std::wstring_view text);

// Invalid input is replaced by U+FFFD (or "?" for the ANSI code page); these
// never fail.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view text);
std::wstring AnsiToWide(std::string_view ansi);
std::string WideToAnsi(std::wstring_view text);

// UTF-16LE as stored in files, registry values and records: bytes, no
// terminator added. Characters above U+FFFF become surrogate pairs; a code
// point that is not a character (a lone surrogate, beyond U+10FFFF) becomes
// U+FFFD.
std::string WideToUtf16LE(std::wstring_view text);
// Reads byteCount bytes of UTF-16LE (an odd last byte is ignored). Embedded
// zero characters are kept; lone surrogates become U+FFFD.
std::wstring Utf16LEToWide(const void* data, std::size_t byteCount);
// The same over 16-bit units in memory (already in host order).
std::wstring Utf16ToWide(std::u16string_view units);
std::u16string WideToUtf16(std::wstring_view text);
