#include "platform/CriticalSection.h"

#include "platform/Thread.h"

#include <cstring>

void InitializeCriticalSection(LPCRITICAL_SECTION section)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&section->Lock, &attributes);
    pthread_mutexattr_destroy(&attributes);
    section->OwningThread = 0;
    section->RecursionCount = 0;
    section->Initialized = 1;
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD)
{
    InitializeCriticalSection(section);
    return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION section)
{
    pthread_mutex_lock(&section->Lock);
    section->OwningThread = GetCurrentThreadId();
    ++section->RecursionCount;
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section)
{
    if (pthread_mutex_trylock(&section->Lock) != 0)
        return FALSE;
    section->OwningThread = GetCurrentThreadId();
    ++section->RecursionCount;
    return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION section)
{
    // Only the owner may leave; anyone else's call is ignored.
    if (section->RecursionCount <= 0 || section->OwningThread != GetCurrentThreadId())
        return;
    if (--section->RecursionCount == 0)
        section->OwningThread = 0;
    pthread_mutex_unlock(&section->Lock);
}

void DeleteCriticalSection(LPCRITICAL_SECTION section)
{
    if (!section->Initialized)
        return;
    pthread_mutex_destroy(&section->Lock);
    section->Initialized = 0;
    section->OwningThread = 0;
    section->RecursionCount = 0;
}
