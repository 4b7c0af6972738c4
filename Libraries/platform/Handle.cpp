#include "platform/Handle.h"

#include "platform/LastError.h"
#include "platform/detail/HandleTable.h"

#include <unistd.h>

using zvk::platform::detail::HandleTable;

BOOL CloseHandle(HANDLE object)
{
    // Closing a pseudo handle does nothing, as on Windows.
    if (object == GetCurrentProcess() || object == zvk::platform::detail::kCurrentThreadPseudoHandle)
        return TRUE;
    if (!HandleTable::Close(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, LPHANDLE target, DWORD, BOOL,
                     DWORD options)
{
    if (sourceProcess != GetCurrentProcess() || targetProcess != GetCurrentProcess()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto object = HandleTable::Resolve(source);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    HANDLE duplicate = HandleTable::Insert(object);
    if (!duplicate)
        return FALSE;
    if (options & DUPLICATE_CLOSE_SOURCE)
        HandleTable::Close(source);
    if (target)
        *target = duplicate;
    else
        HandleTable::Close(duplicate);
    return TRUE;
}

HANDLE GetCurrentProcess()
{
    return INVALID_HANDLE_VALUE;
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}
