#pragma once
// What every plug-in family shares at the module boundary: the block the
// host hands to Init, the record a module describes itself with, the result
// codes and the entry points of the same form in every family.
//
// Plug-ins include these headers; the host includes the same ones. Every
// record is a plain C struct with the Windows 64-bit layout: little-endian,
// natural alignment, pointers 8 bytes; the offsets are checked below.
// Texts are ANSI (Windows-1252) unless an entry's name ends in "W"; on this
// platform the wide texts of the "W" entries are wchar_t (UTF-32), the
// program's own wide character, never UTF-16.
#include "platform/Guid.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>

#define PIXORY_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// Result codes of every entry point; the module's own start at -1000.
enum PlugInResult : std::int32_t {
    PI_OK = 0,
    PI_ERR_GENERAL = -1,
    PI_ERR_STATE = -2,
    PI_ERR_ARGUMENT = -3,
    PI_ERR_UNSUPPORTED = -4,
    PI_ERR_DATA_MISSING = -5,
    PI_ERR_CANNOT_OPEN = -6,
    PI_ERR_BAD_FORMAT = -7,
    PI_ERR_NO_MEMORY = -8,
    PI_ERR_NO_PAGE = -9,
    PI_ERR_FORMAT_CODE = -10,
    PI_ERR_CANCELLED = -11,
    PI_ERR_NO_PROFILE = -16,
    PI_ERR_MODULE_OWN = -1000,
};

// The error handler's action bits.
constexpr std::uint32_t PI_ACTION_REPORT = 1;
constexpr std::uint32_t PI_ACTION_DISABLE_FOR_GOOD = 2;
constexpr std::uint32_t PI_ACTION_DISABLE = 4;

// Format codes: up to four ASCII letters, the first in the lowest byte.
constexpr std::uint32_t MakeFormatCode(const char* letters)
{
    std::uint32_t code = 0;
    for (int i = 0; i < 4 && letters[i] != 0; ++i)
        code |= static_cast<std::uint32_t>(static_cast<unsigned char>(letters[i])) << (8 * i);
    return code;
}
constexpr std::uint32_t kUnknownFormatCode = 1;

struct PlugInInitBlock {
    std::int32_t blockFlag;
    char companyName[40];
    char applicationName[40];
    std::uint8_t handleExceptions;
    std::uint8_t ignoreFileExtension;
    std::uint8_t quiet;
    std::uint8_t reserved;
};
static_assert(sizeof(PlugInInitBlock) == 88);
static_assert(offsetof(PlugInInitBlock, companyName) == 4);
static_assert(offsetof(PlugInInitBlock, applicationName) == 44);
static_assert(offsetof(PlugInInitBlock, handleExceptions) == 84);

// The rows' record is the family's (decoder, encoder, command, device and
// archive rows); the pane family has its own longer head (PXP_PlugInInfo).
struct PlugInInfo {
    std::int32_t reserved;
    std::int32_t interfaceVersion;
    char displayName[40];
    std::int32_t iconIndex;
    std::int32_t rowCount;
    void* rows;
};
static_assert(sizeof(PlugInInfo) == 64);
static_assert(offsetof(PlugInInfo, displayName) == 8);
static_assert(offsetof(PlugInInfo, iconIndex) == 48);
static_assert(offsetof(PlugInInfo, rowCount) == 52);
static_assert(offsetof(PlugInInfo, rows) == 56);

// Progress of decoders and encoders: non-zero goes on, 0 cancels.
using PI_ProgressCallback = std::int32_t (*)(void* userValue, std::uint32_t done, std::uint32_t total);

// Entry points of the same form in every family (the device family's
// ShowPlugInDialog takes one more int32).
using PI_InitFn = std::int32_t (*)(const PlugInInitBlock* block);
using PI_FreeFn = std::int32_t (*)();
using PI_GetPlugInInfoFn = std::int32_t (*)(const void** info);
using PI_ShowPlugInDialogFn = std::int32_t (*)(void* parentWindow);
using PI_HelpFn = std::int32_t (*)(void* parentWindow, std::int32_t kind, std::uint32_t index);
using PI_GetErrorFn = std::int32_t (*)(std::int32_t code, char* text, std::int32_t size);
using PI_ErrorHandlerFn = std::uint32_t (*)(std::uint32_t* quiet);
