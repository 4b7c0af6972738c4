#pragma once
// Threads with Windows' handles and ids, on pthreads.
//
// Ids come from the platform's own counter: never 0, never reused within the
// process, given also to threads started by other means on their first call.
//
// What differs from Windows, and why:
// - SuspendThread on a running thread only records the count; the thread is
//   held when it next enters a platform wait, Sleep or SwitchToThread, and
//   goes on when ResumeThread brings the count back to 0. A thread created
//   with CREATE_SUSPENDED is held exactly: it runs nothing of its procedure
//   until resumed.
// - TerminateThread cannot stop code that is running (that would leave locks
//   and heap state corrupt). It ends the thread as far as others can see:
//   the handle is signalled with the given exit code, the mutexes it owns are
//   abandoned, every later (and the current) platform wait or Sleep of that
//   thread returns at once with WAIT_FAILED, and a thread that had not been
//   started never runs its procedure. The thread itself ends when its
//   procedure returns; its return value is then ignored.
// - SetThreadPriority records the level and maps lower levels to a higher
//   nice value of the thread; raising the priority back is done where the
//   system allows it and never makes the call fail.
#include "platform/Sync.h"
#include "platform/WinTypes.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

constexpr DWORD CREATE_SUSPENDED = 0x00000004;
constexpr DWORD STACK_SIZE_PARAM_IS_A_RESERVATION = 0x00010000;
constexpr DWORD STILL_ACTIVE = 259;

constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

// stackSize 0 means the default size. Returns null on failure (last error set).
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE startAddress,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId);

// Both return the previous suspend count, or (DWORD)-1 on failure.
DWORD ResumeThread(HANDLE thread);
DWORD SuspendThread(HANDLE thread);

BOOL TerminateThread(HANDLE thread, DWORD exitCode);
// STILL_ACTIVE while the thread runs.
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);

DWORD GetCurrentThreadId();
// A pseudo handle meaning "the calling thread" wherever a thread handle is
// taken; DuplicateHandle turns it into a real handle.
HANDLE GetCurrentThread();
DWORD GetThreadId(HANDLE thread);

BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);

void Sleep(DWORD milliseconds);
BOOL SwitchToThread();
