#pragma once
// The command-extension plug-in modules the program knows by file name: each
// has a fixed command id and a place in the menus, so that its command keeps
// its id and disappears cleanly when the module is not installed.
#include <array>
#include <cstdint>
#include <string>

struct KnownCommandExtension
{
    const wchar_t* fileName;
    std::int32_t menuIndex;     // the menu that holds the command
    std::int32_t presenceArg;   // 0 in every row; passed to the presence test
    std::int32_t commandId;
};

constexpr int kKnownCommandExtensionCount = 7;

// Archive creation, duplicate finder, e-mail, picture sending, FTP upload,
// picture sending to mobiles, show.
extern const std::array<KnownCommandExtension, kKnownCommandExtensionCount> KnownCommandExtensions;

// The first command id of modules that are not in the table.
constexpr std::int32_t kFirstUnknownExtensionCommandId = 2548;

// Row of the module whose path ends in one of the known file names (letter
// case ignored), or -1.
int FindKnownCommandExtension(const std::wstring& modulePath);

// Whether the commands of a row are offered (rows 4 and 6, counted from 1,
// are not).
bool IsKnownCommandExtensionOffered(int row);

// The command id of a command of the module at `modulePath`: its row's fixed
// id, or 2548 plus the number of commands already in the command table.
std::int32_t CommandExtensionCommandId(const std::wstring& modulePath, int commandsAlreadyInTable);
