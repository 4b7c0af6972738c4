#pragma once
// One rename template of the import: a name, the template text the import
// expands, and whether videos are left with their names.
#include "platform/WinTypes.h"

#include <map>
#include <string>

struct TRenameTemplate {
    // Only version 1 is defined.
    DWORD Version = 1;
    std::wstring Name;
    std::wstring Template;
    DWORD SkipVideo = 1;
    bool operator==(const TRenameTemplate&) const = default;
};

// Keyed by the template name, compared with case.
using RenameTemplateMap = std::map<std::wstring, TRenameTemplate>;
