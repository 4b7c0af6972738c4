#pragma once
// The localised names of the folders in which the program keeps originals of
// edited files and developed copies. Each is loaded once, on first use, from
// the language resource module; any thread may ask.
#include "platform/WinTypes.h"

#include <string>

constexpr UINT IDS_ORIGINALS_FOLDER_NAME = 18116;
constexpr UINT IDS_DEVELOPED_FOLDER_NAME = 18304;

// The texts come through the common resource string loader, which start-up
// installs before the first window; without it the built-in defaults are used.

// Text 18116, or "[Originals]" when that text is empty.
const std::wstring& GetOriginalsFolderName();
// Text 18304, or "[Developed]" when that text is empty.
const std::wstring& GetDevelopedFolderName();
