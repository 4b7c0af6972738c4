#pragma once
// The system's message text for an error number, as the trace functions append
// it. Texts end with a line end, as the system's own do.
#include "platform/WinTypes.h"

#include <string>

namespace zvk::diagnostics {

// false when the system has no text for the error.
bool GetSystemErrorText(DWORD errorCode, std::wstring& text);

}  // namespace zvk::diagnostics
