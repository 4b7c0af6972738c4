#pragma once
// The colour profile that develop settings ask for. Reading a settings text
// belongs to the develop pipeline, which installs its reader; until then no
// settings text names a profile.
#include <string>

// The profile file name of the settings when their output-profile switch is
// on; empty otherwise.
using DevelopProfileNameReader = std::wstring (*)(const std::wstring& settings);

void SetDevelopProfileNameReader(DevelopProfileNameReader reader);
std::wstring ReadDevelopProfileName(const std::wstring& settings);
