#pragma once
// One command a window offers from a command module.
#include <cstdint>

class CX_PlugIn;

struct CCmdExtInfo {
    CX_PlugIn* module = nullptr;       // the plug-in manager's
    std::int32_t commandIndex = 0;
    std::int32_t commandWord = 0;      // copied from the row, not interpreted
    std::uint16_t commandId = 0;
    std::int32_t kind = 0;             // placement class
    std::int32_t known = 0;            // 1 for one of the known command modules
};
