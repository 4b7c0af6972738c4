#include "app/startup/FirstShowCommand.h"

#include <atomic>

namespace {

constinit std::atomic<int> g_firstShowCommand{SW_SHOWDEFAULT};

}  // namespace

void SetFirstShowCommand(int showCommand) { g_firstShowCommand.store(showCommand); }

int TakeFirstShowCommand() { return g_firstShowCommand.exchange(SW_SHOWDEFAULT); }

int PeekFirstShowCommand() { return g_firstShowCommand.load(); }
