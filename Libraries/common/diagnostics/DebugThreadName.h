#pragma once
// The debugger's thread-naming hook. It does nothing: threads are named
// through the thread library.
#include "platform/WinTypes.h"

void SetDebugThreadName(const char* name, DWORD threadId);
void SetDebugThreadName(const wchar_t* name, DWORD threadId);
