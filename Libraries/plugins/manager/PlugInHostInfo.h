#pragma once
// What a host program tells its plug-in manager once, at initialisation. The
// manager copies what it needs and keeps no pointer to the record.
#include "platform/WinTypes.h"

#include <cstdint>
#include <string>

struct PlugInHostInfo {
    // Every text of the plug-in host is loaded from this module.
    HINSTANCE resourceModule = nullptr;
    std::wstring companyName;
    std::wstring applicationName;
    // Copied into the block every module's Init receives, as 0 or 1.
    std::uint32_t blockFlag = 0;
    // No loading window; the modules are told too.
    std::uint8_t quiet = 0;
    // Registration never writes the family info cache.
    std::uint32_t readOnlyInfoCache = 0;
};
