#pragma once
// Numbers, file sizes and dates as text in the user's locale.
//
// Each locale setting is read once per process, on first use (a change of
// the user's regional settings is seen after a restart); ParseLocaleNumber
// reads the decimal separator on every call.
#include "common/text/DatePattern.h"
#include "platform/FileTime.h"
#include "platform/WinTypes.h"

#include <string>
#include <string_view>

struct LocaleNumberFormat {
  std::wstring decimalSeparator;
  std::wstring thousandsSeparator;
  std::wstring negativeSign;
  int grouping;  // digits per group; 0 for none
};

// The user's number format (cached).
const LocaleNumberFormat& UserNumberFormat();

// Groups the decimal digits of text (an optional leading "-" then digits) by
// the format. Pure: the formatting rule of the functions below.
std::wstring GroupDigits(std::wstring_view text, const LocaleNumberFormat& format);

// The value in the user's number format, no fractional digits. Return the
// characters written, 0 when out cannot hold them (out is then empty).
int FormatIntForLocale(int value, wchar_t* out, int outSize);
int FormatNumberForLocale(ULONGLONG value, wchar_t* out, int outSize);

// The characters out holds for FormatFileSize.
constexpr int kFileSizeTextChars = 128;

// A size as short text with one decimal in the fitting unit: string 3009
// (bytes), 3010 (kilobytes), 3011 (megabytes) or 3012 (gigabytes) of the
// resource module, after a space. 999 -> "999 bytes", 1024 -> "1.0 KB",
// 1024000 -> "1.0 MB" (with the user's decimal separator).
void FormatFileSize(HINSTANCE module, ULONGLONG size, wchar_t* out);
// The same with a given decimal separator and unit texts (bytes, KB, MB, GB).
std::wstring FormatFileSizeWith(ULONGLONG size, std::wstring_view decimalSeparator,
                                const std::wstring units[4]);

// Replaces the first occurrence of the first character of the user's decimal
// separator in text by "." and reads the number in the C locale; rounded to
// single precision. 0 for null or unreadable text.
float ParseLocaleNumber(wchar_t* text);

// The user's short date pattern and time pattern (cached), in the syntax of
// DatePattern.h, and the names of months and days.
const std::wstring& UserShortDatePattern();
const std::wstring& UserTimePattern();
const LocaleDateNames& UserDateNames();

// Empties out, then writes the date in the short date pattern (withDate)
// and/or, after a space when text precedes, the time in the time pattern
// (withTime). False, with out empty, when the text does not fit outSize.
BOOL FormatDateTimeForLocale(const SYSTEMTIME& time, wchar_t* out, int outSize, BOOL withDate,
                             BOOL withTime);

// The characters out holds for GetDateTimeFormatPattern.
constexpr int kDateTimePatternChars = 160;

// Empties out, then appends the short date pattern (withDate), a space when
// out is not empty, and the time pattern (withTime).
void GetDateTimeFormatPattern(wchar_t* out, BOOL withDate, BOOL withTime);

// "YYYY:MM:DD hh:mm:ss" (at most 50 characters with the terminator).
bool FormatExifDateTime(const SYSTEMTIME& time, wchar_t* out);
