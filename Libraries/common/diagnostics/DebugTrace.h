#pragma once
// Traces for a developer, sent to the debugger output only.
#include "platform/WinTypes.h"

// Formats the text (at most 4095 characters; longer output is cut) and sends
// it to the debugger output. See TraceFormat.h for the format conventions.
void DebugTrace(const wchar_t* format, ...);

// Formats the same way, appends " : " and the system's text for the calling
// thread's last error, and sends the line. When the system has no text for
// the error nothing is sent and the result is FALSE.
BOOL DebugTraceLastError(const wchar_t* format, ...);
