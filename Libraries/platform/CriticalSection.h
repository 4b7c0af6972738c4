#pragma once
// Critical sections: recursive locks of one process, owned by a thread.
// The same thread may enter again; it leaves as often as it entered.
// Leaving a section the thread does not own is ignored.
#include "platform/WinTypes.h"

#include <pthread.h>

struct CRITICAL_SECTION {
    pthread_mutex_t Lock;
    DWORD OwningThread;   // GetCurrentThreadId() of the owner, 0 when free
    LONG RecursionCount;  // how often the owner has entered
    LONG Initialized;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spinCount);
void EnterCriticalSection(LPCRITICAL_SECTION section);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
