#pragma once
// The Windows version class that the owner-drawn menu chooses its look by.
#include "common/diagnostics/OsVersion.h"

constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;

// 0: a 3.x-based system (version word's top bit set, major below 4);
// family with the top bit set: 3 for 4.10, 4 for 4.90, 2 otherwise;
// NT family: 5 for 4.x, 6 for 5.0, 7 for 5.1, 1 for anything else.
int GetMenuOsVersionClass();

namespace zvk {
// The rule above for a given record; `topBitSet` is the version word's
// top bit (set for the non-NT family).
int MenuOsVersionClassFor(const OsVersionRecord& version, bool topBitSet);
} // namespace zvk
