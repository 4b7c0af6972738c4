#pragma once
// The numbered texts the option groups load.
//
// They come from the program's language resource module through the common
// resource string loader; until that loader is installed, and for a number
// the module lacks or leaves empty, the English texts of Resources/Options.rc
// are used.
#include "platform/WinTypes.h"

#include <string>

inline constexpr UINT IDS_PROPERTY_PANE_TITLE = 789;
inline constexpr UINT IDS_GROUP_FILE = 18052;
inline constexpr UINT IDS_GROUP_CATALOG = 18063;
inline constexpr UINT IDS_GROUP_EXIF = 18204;
inline constexpr UINT IDS_GROUP_IPTC = 18206;
inline constexpr UINT IDS_METADATA_GROUP_EXIF = 306;
inline constexpr UINT IDS_FIELD_EXPOSURE_TIME = 35021;
inline constexpr UINT IDS_FIELD_F_NUMBER = 35022;
inline constexpr UINT IDS_FIELD_ISO_SPEED = 35025;
inline constexpr UINT IDS_FIELD_DATE_TAKEN = 35035;
// Names and texts of the built-in rename templates, alternating, each
// followed by ";".
inline constexpr UINT IDS_RENAME_TEMPLATES = 21465;

// The text of the number; empty when neither the language module nor the
// English table has it.
std::wstring LoadOptionsText(UINT id);
