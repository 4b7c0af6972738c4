#pragma once
// The notification records of the date-time picker, in the layouts of
// 64-bit Windows: handlers cast the NMHDR pointer to them and read by offset.
#include "framework/win/NotifyRecords.h"
#include "platform/FileTime.h"

#include <cstddef>

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags; // GDT_VALID or GDT_NONE
    SYSTEMTIME st;
};
static_assert(sizeof(NMDATETIMECHANGE) == 48);
static_assert(offsetof(NMDATETIMECHANGE, dwFlags) == 24);
static_assert(offsetof(NMDATETIMECHANGE, st) == 28);

// A text the user typed, offered to the parent to turn into a date.
struct NMDATETIMESTRINGW {
    NMHDR nmhdr;
    LPCWSTR pszUserString;
    SYSTEMTIME st;
    DWORD dwFlags;
};
static_assert(sizeof(NMDATETIMESTRINGW) == 56);
static_assert(offsetof(NMDATETIMESTRINGW, pszUserString) == 24);
static_assert(offsetof(NMDATETIMESTRINGW, st) == 32);
static_assert(offsetof(NMDATETIMESTRINGW, dwFlags) == 48);
