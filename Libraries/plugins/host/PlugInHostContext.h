#pragma once
// What every module object of one process shares: the block handed to each
// module's Init, the manager's silent-quarantine switch, the quarantine
// record and the ways crash handling reaches the person and the manager.
#include "plugins/interface/PlugInCommon.h"

#include <atomic>
#include <functional>
#include <string>

class PlugIn;
class PlugInQuarantineList;

struct PlugInHostContext {
    PlugInInitBlock initBlock{};
    std::atomic<bool> silentQuarantine{false};
    // Null until start-up made it; without it nothing is quarantined.
    std::atomic<PlugInQuarantineList*> quarantine{nullptr};
    // The crash prompt for a module (not shown while quiet).
    std::function<void(PlugIn&)> showCrashPrompt;
    // Saves every family's module states, so a module disabled for good
    // stays disabled at the next start.
    std::function<void()> saveModuleStates;
};

// Set up by start-up before the first module loads; read-only afterwards
// except for the atomics.
PlugInHostContext& HostContext();
