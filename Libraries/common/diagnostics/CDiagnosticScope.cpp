#include "common/diagnostics/CDiagnosticScope.h"

CDiagnosticScope::CDiagnosticScope(const wchar_t* /*name*/, int /*flag*/) {}

CDiagnosticScope::~CDiagnosticScope() = default;
