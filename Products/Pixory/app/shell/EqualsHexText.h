#pragma once
// The equals-hex escape of texts kept in settings files: 7-bit text in
// which "=" and every character from 128 on are written as "=" and two
// upper-case hexadecimal digits per UTF-8 byte ("=" is =3D, e acute =C3=A9).
#include <string>

// UTF-16 units one by one: below 128 (but "=") as they are, below 2048 as
// two escaped bytes, others as three (surrogate halves each on their own).
std::wstring EncodeEqualsHex(const std::wstring& text);
// The reverse. Lead bytes 0xC0 to 0xDF take one more escaped byte, 0xE0 to
// 0xEF two, 0xF0 to 0xF7 three (giving the code point) and 0xF8 to 0xFD
// four or five, whose value is dropped. Bytes 127 to 191 and 254, 255 drop
// their "=" and keep the digits. Decoding stops at an "=" without the
// characters its sequence needs.
std::wstring DecodeEqualsHex(const std::wstring& text);
