#pragma once
// The stored names of the layer blend modes. The layered image file keeps a
// layer's mode as one of these words; everything else stores the number.
// Modes 25 and 26 have no stored name.
#include <span>
#include <string>
#include <string_view>

struct BlendModeNameEntry {
  const wchar_t* name;
  int mode;
};

// The 27 named modes, names compared exactly and case-sensitively.
std::span<const BlendModeNameEntry> BlendModeNameTable();

// The mode's name; "Normal" for a number without a name.
std::wstring GetBlendModeName(int mode);

// The mode of that exact name; 0 ("Normal") for any other name.
int GetBlendModeFromName(std::wstring_view name);
