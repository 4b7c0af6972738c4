#pragma once
// Monotonic clocks: the tick counts in milliseconds since an arbitrary start
// (GetTickCount wraps after 49.7 days like Windows') and a performance counter
// in nanoseconds.
#include "platform/WinTypes.h"

#ifndef PIXORY_LARGE_INTEGER_DEFINED
#define PIXORY_LARGE_INTEGER_DEFINED
union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};
#endif

DWORD GetTickCount();
ULONGLONG GetTickCount64();
// Always succeed; the frequency is 1,000,000,000 counts per second.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
