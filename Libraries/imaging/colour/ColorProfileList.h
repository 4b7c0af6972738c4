#pragma once
// The installed colour profiles as the screens list them: descriptions in
// the order found (a description may stand twice) and a map from
// description to full path, where a description keeps the first path
// inserted for it. Both are always filled together.
#include <map>
#include <string>
#include <vector>

using ColorProfileList = std::vector<std::wstring>;
using ColorProfileMap = std::map<std::wstring, std::wstring>;

// Appends every installed profile ("*.icc" before "*.icm", the system colour
// directory before the user's folder; a file name already listed is not
// taken twice). With `printersOnly`, only printer profiles and the system
// directory's sRGB profile. True when the list holds any entry afterwards.
bool ListColorProfiles(ColorProfileList& list, ColorProfileMap& map, bool printersOnly);

// Appends the installed working spaces, each from the system directory when
// it is there, else from the user's folder; one found in neither is left out.
void AddWorkingSpaceProfiles(ColorProfileList& list, ColorProfileMap& map);

// False when no file exists at the path; otherwise adds its description
// (empty when the profile cannot be read) and returns true.
bool AddColorProfile(const std::wstring& path, ColorProfileList& list, ColorProfileMap& map);

// The profile's description for English (US), at most 259 characters; false
// for an empty path or a profile the library engine cannot open.
bool GetColorProfileDescription(const std::wstring& path, std::wstring& description);
