#pragma once
// Debug output: text for a developer, never for the user. It goes to stderr
// when the environment variable PIXORY_DEBUG_OUTPUT is "1", and to the hook
// when one is set (tests read it there).
#include "platform/WinTypes.h"

#include <functional>
#include <string>

void OutputDebugStringW(LPCWSTR text);
// The text is taken as UTF-8.
void OutputDebugStringA(LPCSTR text);

namespace zvk::platform {

using DebugOutputHook = std::function<void(const std::wstring& text)>;
// Replaces the hook; an empty function clears it. Called on the thread that
// writes the text, under a lock (the hook must not write debug output).
void SetDebugOutputHook(DebugOutputHook hook);

}  // namespace zvk::platform
