#pragma once
// The numbered texts the option groups load.
//
// Until the program's resource loader is installed (SetOptionsTextLoader at
// start-up), the English texts of Resources/Options.rc are used. A loader
// that answers an empty text for a number falls back to them as well.
#include "platform/WinTypes.h"

#include <string>

inline constexpr UINT IDS_PROPERTY_PANE_TITLE = 789;
inline constexpr UINT IDS_GROUP_FILE = 18052;
inline constexpr UINT IDS_GROUP_CATALOG = 18063;
inline constexpr UINT IDS_GROUP_EXIF = 18204;
inline constexpr UINT IDS_GROUP_IPTC = 18206;

using OptionsTextLoader = std::wstring (*)(UINT id);

void SetOptionsTextLoader(OptionsTextLoader loader);
// The text of the number; empty when neither the loader nor the English
// table has it.
std::wstring LoadOptionsText(UINT id);
