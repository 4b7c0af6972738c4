#pragma once
// The text of an EXIF entry's value: an ASCII entry's text (ANSI) up to its
// first zero; numbers in the C locale separated by single blanks, rationals
// as "numerator/denominator", UNDEFINED bytes as decimal numbers. An entry
// without a value gives an empty text.
#include "metadata/exif/MetadataTagEntry.h"

#include <string>

std::wstring ExifValueText(const MetadataTagEntry& entry);
// Into a buffer of `size` characters, cut to fit and always terminated;
// false for no entry or no room.
bool FormatExifValue(const MetadataTagEntry* entry, wchar_t* text, int size);
