#pragma once
// Conversion between the program's wide text (UTF-32) and the UTF-16 that
// records, resources and the clipboard carry. Invalid units become U+FFFD.
#include <string>

std::u16string Utf16FromWide(const std::wstring& text);
std::wstring WideFromUtf16(const std::u16string& units);
std::wstring WideFromUtf16(const char16_t* units, size_t count);
