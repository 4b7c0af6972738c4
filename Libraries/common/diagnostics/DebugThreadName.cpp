#include "common/diagnostics/DebugThreadName.h"

void SetDebugThreadName(const char* /*name*/, DWORD /*threadId*/) {}

void SetDebugThreadName(const wchar_t* /*name*/, DWORD /*threadId*/) {}
