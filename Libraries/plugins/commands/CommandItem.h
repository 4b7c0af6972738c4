#pragma once
// One selected item as the window describes it to a command. The window side
// answers these from its items; the command side needs nothing else.
#include <cstdint>
#include <filesystem>
#include <string>

struct CommandItem {
    std::wstring name;
    std::filesystem::path folderPath;   // where a folder's contents are listed
    bool unmounted = false;             // left out of the call
    bool isFile = false;
    bool isFolder = false;
    bool hasImageType = false;
    bool pathValid = false;
    bool readOnly = false;
    std::int32_t imageType = 0;
};
