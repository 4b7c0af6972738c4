#pragma once
// Start-up's bridge from the edit library's per-user registry key to the
// imaging library's filter tables, which must not read the program's
// registry themselves.
#include "platform/WinTypes.h"

#include <optional>

inline constexpr wchar_t kEditLibraryKey[] = L"Software\\Zvk Systems\\Quillkit\\Version 1.0\\Edit";
inline constexpr wchar_t kDifferenceEnabledValue[] = L"Difference Enabled";

// The DWORD "Difference Enabled" of the edit library key, opened read-only;
// nothing when the key or the value is missing or is not a DWORD.
std::optional<DWORD> ReadDifferenceEnabledValue();

// Loads that value into the filter capability table.
void LoadFilterDifferenceSetting();
