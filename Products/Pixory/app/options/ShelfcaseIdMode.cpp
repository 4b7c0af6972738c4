#include "app/options/ShelfcaseIdMode.h"

#include <atomic>

namespace {

std::atomic<LONG> g_mode{kShelfcaseIdBySerial};

}  // namespace

void SetShelfcaseIdMode(LONG mode) { g_mode = mode; }

LONG GetShelfcaseIdMode() { return g_mode; }
