#pragma once
// Marks the extent of an operation for diagnostics. It holds an empty text and
// records nothing; operations make one at their start and drop it at their end.
#include <string>

class CDiagnosticScope {
public:
    CDiagnosticScope(const wchar_t* name, int flag);
    CDiagnosticScope(const CDiagnosticScope&) = delete;
    CDiagnosticScope& operator=(const CDiagnosticScope&) = delete;
    ~CDiagnosticScope();

    const std::wstring& GetText() const { return m_text; }

private:
    std::wstring m_text;
};
