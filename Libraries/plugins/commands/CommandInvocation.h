#pragma once
// Runs one offered command with the window's selected items: checks their
// names, gathers their local paths, fills the command context and calls the
// module, which is loaded for the call and let go afterwards unless someone
// else still uses it.
#include "plugins/commands/CmdExtInfo.h"
#include "plugins/commands/CommandInvocationSeam.h"

#include <vector>

class CommandInvocation {
public:
    // True only when the command ran and reported a change.
    static bool Invoke(const CCmdExtInfo& command, void* ownerWindow, const std::vector<CommandItem>& selection,
                       void* browser, CommandInvocationSeam& seam);

    // The result code that means the module already reported its failure.
    static constexpr std::int32_t kReportedFailure = -11;

private:
    static bool NamesPass(const std::vector<CommandItem>& items, CommandInvocationSeam& seam);
    static bool GatherPaths(const std::vector<CommandItem>& items, bool resolveLinks, CommandInvocationSeam& seam,
                            std::vector<std::string>& paths);
    static std::int32_t Flags(const CommandItem& item);
};
