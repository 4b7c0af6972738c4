#pragma once
// The program's vocabulary of commands: the symbolic name of every command
// id that the menus, toolbars and accelerators of the language module send.
// Ids outside the table (the mode bar's, for one) are named by the code that
// defines them.
#include "platform/WinTypes.h"

#include <cstddef>

struct CommandName {
    UINT id;
    const wchar_t* name;
};

// Ascending by id; no id and no name occurs twice.
extern const CommandName kCommandNames[];
extern const std::size_t kCommandNameCount;
