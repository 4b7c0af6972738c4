#include "common/diagnostics/DebugTrace.h"

#include "common/diagnostics/SystemErrorText.h"
#include "common/diagnostics/TraceFormat.h"
#include "platform/DebugOutput.h"
#include "platform/LastError.h"

#include <cstdarg>
#include <string>

namespace {

constexpr std::size_t kMaxTraceLength = 4095;

}  // namespace

void DebugTrace(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::wstring text = zvk::diagnostics::FormatTraceText(kMaxTraceLength, format, arguments);
    va_end(arguments);
    OutputDebugStringW(text.c_str());
}

BOOL DebugTraceLastError(const wchar_t* format, ...)
{
    // Read before anything else can change it.
    const DWORD lastError = GetLastError();
    va_list arguments;
    va_start(arguments, format);
    std::wstring line = zvk::diagnostics::FormatTraceText(kMaxTraceLength, format, arguments);
    va_end(arguments);

    std::wstring errorText;
    if (!zvk::diagnostics::GetSystemErrorText(lastError, errorText)) {
        SetLastError(lastError);
        return FALSE;
    }
    line += L" : ";
    line += errorText;
    OutputDebugStringW(line.c_str());
    SetLastError(lastError);
    return TRUE;
}
