#pragma once
// Numbers as the program's stored texts hold them: always in the C locale,
// whatever locale the user interface runs in, and read with the lenient rules
// of the C run time's converters (reading stops at the first character that
// cannot continue the number).
#include "platform/WinTypes.h"

#include <string>

// "%d", "%u" and "%.<decimals>f" of the C run time.
std::wstring FormatXmlInt(INT value);
std::wstring FormatXmlUInt(UINT value);
std::wstring FormatXmlFixed(double value, int decimals);

// Decimal 32-bit integer: leading white space, an optional sign, digits up to
// the first other character; no digits give 0; values beyond the 32-bit range
// are held at its ends. Null gives 0.
INT ReadXmlInt(const wchar_t* text);

// Unsigned 32-bit integer with automatic base: "0x"/"0X" hexadecimal, a
// leading "0" octal, else decimal. A minus sign negates modulo 2^32; values
// beyond the range give 0xFFFFFFFF. Null gives 0.
UINT ReadXmlUInt(const wchar_t* text);

// Decimal real: leading white space, the longest prefix that forms a number
// (also "inf" and "nan"); no number gives 0. Null gives 0.
double ReadXmlDouble(const wchar_t* text);

// Unsigned decimal digits only (no white space, no sign) starting at *text;
// moves *text behind them. False when there is no digit. Values beyond the
// range are held at 0xFFFFFFFF.
bool ReadXmlDecimalDigits(const wchar_t*& text, UINT& value);
