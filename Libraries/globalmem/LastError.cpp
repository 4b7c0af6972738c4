// The last error lives here, in the shared library, so that the host and the
// plug-in modules (which link the platform layer statically) share one value
// per thread.
#include "platform/LastError.h"

namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD errorCode)
{
    t_lastError = errorCode;
}
