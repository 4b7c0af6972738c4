#pragma once
// The command modules the windows know by name: each has a fixed command id
// and a place in the File, Create or Tools menu.
#include <cstddef>
#include <cstdint>

struct KnownCommandModule {
    const wchar_t* fileName;
    std::int32_t group;          // 0 File, 1 Create, 2 Tools
    std::int32_t commandIndex;
    std::uint16_t commandId;
};

constexpr std::uint16_t kCmdExtStart = 2548;
constexpr std::uint16_t kCmdExtEnd = 2600;

// The seven rows, in their fixed order.
const KnownCommandModule* KnownCommandModules(std::size_t* count);
