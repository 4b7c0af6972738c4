#pragma once
// The short maker names the program shows and keys lens-correction profiles
// by, in place of the many spellings cameras write into the EXIF make field.
#include <array>
#include <optional>
#include <string>

constexpr int kCameraMakerNameCount = 23;

// The first name of this order that occurs in a make text wins, so the order
// is part of the list ("KONICA MINOLTA" gives "Minolta").
extern const std::array<const wchar_t*, kCameraMakerNameCount> CameraMakerNames;

// The maker name found in `makeText` (compared in upper case under the
// current locale), or an empty string when none occurs.
std::wstring NormalizeCameraMaker(const std::wstring& makeText);

// The maker of an item, from the display text of its make field (field id 58)
// as the item gives it; an item without that value gives an empty string.
std::wstring MakerNameOfItem(const std::optional<std::wstring>& makeDisplayText);
