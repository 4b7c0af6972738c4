#pragma once
// Events, mutexes, semaphores and the waits on them, with Windows' semantics:
// - auto-reset events release one waiter and reset; manual-reset events stay
//   signalled until ResetEvent;
// - mutexes are owned by a thread and recursive; a mutex whose owner thread
//   ends (or is terminated) is abandoned: the next waiter gets it with
//   WAIT_ABANDONED_0 + i;
// - semaphores count up to their maximum; ReleaseSemaphore beyond it fails
//   with ERROR_TOO_MANY_POSTS and changes nothing;
// - a thread handle is signalled once the thread has ended;
// - WaitForMultipleObjects with waitAll takes all objects at once or none.
//
// Named objects (name not null) are shared between processes of the user;
// a "Global\" or "Local\" prefix is ignored. Create* on an existing name
// opens it and sets ERROR_ALREADY_EXISTS as last error (otherwise the last
// error is 0); a name held by an object of another kind fails with
// ERROR_INVALID_HANDLE. Open* on a missing name fails with
// ERROR_FILE_NOT_FOUND. Within one process a name always gives the same
// object. A wait that involves another process's change notices it within a
// few milliseconds.
#include "platform/Handle.h"
#include "platform/LastError.h"
#include "platform/WinTypes.h"

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_ABANDONED = 0x00000080;
constexpr DWORD WAIT_ABANDONED_0 = 0x00000080;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;
// WAIT_TIMEOUT (258) is in LastError.h.

constexpr DWORD SYNCHRONIZE = 0x00100000;
constexpr DWORD EVENT_MODIFY_STATE = 0x0002;
constexpr DWORD EVENT_ALL_ACCESS = 0x001F0003;
constexpr DWORD MUTEX_MODIFY_STATE = 0x0001;
constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;
constexpr DWORD SEMAPHORE_MODIFY_STATE = 0x0002;
constexpr DWORD SEMAPHORE_ALL_ACCESS = 0x001F0003;

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name);
HANDLE OpenEventW(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);
HANDLE OpenMutexW(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name);
// Fails with ERROR_NOT_OWNER when the calling thread does not own it.
BOOL ReleaseMutex(HANDLE mutex);

// Fails with ERROR_INVALID_PARAMETER unless 0 <= initialCount <= maximumCount
// and maximumCount > 0.
HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES attributes, LONG initialCount, LONG maximumCount, LPCWSTR name);
HANDLE OpenSemaphoreW(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name);
BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount);

// WAIT_OBJECT_0, WAIT_ABANDONED_0 (mutexes), WAIT_TIMEOUT or WAIT_FAILED
// (bad handle: ERROR_INVALID_HANDLE; the calling thread was terminated).
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
// Any: WAIT_OBJECT_0 + i of the lowest signalled index i (WAIT_ABANDONED_0 + i
// for an abandoned mutex). All: WAIT_OBJECT_0, or WAIT_ABANDONED_0 + i when
// the object at i (the first such) was an abandoned mutex. count must be 1..MAXIMUM_WAIT_OBJECTS.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);
