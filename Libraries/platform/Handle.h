#pragma once
// Kernel-object handles: a process-wide table maps each HANDLE value to a
// reference-counted object (event, mutex, semaphore, thread, event source).
// An object lives while a handle to it (or a running thread) refers to it.
// Handle values are never reused within a process, so a closed handle is
// refused (ERROR_INVALID_HANDLE), never confused with a newer object.
#include "platform/WinTypes.h"

// Stands for "no handle" where functions return INVALID_HANDLE_VALUE on
// failure; it is also the pseudo handle of the current process.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

constexpr DWORD DUPLICATE_CLOSE_SOURCE = 0x00000001;
constexpr DWORD DUPLICATE_SAME_ACCESS = 0x00000002;

// Closing a pseudo handle (GetCurrentProcess(), GetCurrentThread()) does nothing.
BOOL CloseHandle(HANDLE object);

// Only within the current process (source and target process must be
// GetCurrentProcess()). Duplicating GetCurrentThread() gives a real handle
// of the calling thread that other threads can use.
BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, LPHANDLE target,
                     DWORD desiredAccess, BOOL inheritHandle, DWORD options);

HANDLE GetCurrentProcess();
DWORD GetCurrentProcessId();
