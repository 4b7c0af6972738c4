#pragma once
// File times as the program stores and compares them: FILETIME counts 100 ns
// intervals since 1601-01-01 UTC; SYSTEMTIME is the broken-down calendar form
// (16 bytes, eight 16-bit fields). Conversions here never change time zone.
#include "platform/WinTypes.h"

#include <cstdint>
#include <ctime>

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
static_assert(sizeof(SYSTEMTIME) == 16, "SYSTEMTIME is a 16-byte record");

// 100 ns intervals between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kFileTimeUnixEpoch = 116444736000000000LL;

// Days since 1970-01-01 of a proleptic Gregorian date, and back; valid for
// any year a 64-bit day count holds.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day);
void CivilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day);

ULONGLONG FileTimeToUInt64(const FILETIME& time);
FILETIME UInt64ToFileTime(ULONGLONG value);

// A POSIX time (seconds and nanoseconds since 1970, UTC) as FILETIME; times
// before 1601 give 0.
FILETIME TimespecToFileTime(const struct timespec& time);
struct timespec FileTimeToTimespec(const FILETIME& time);

// The current time, UTC.
void GetSystemTimeAsFileTime(FILETIME* time);

// Calendar conversions (proleptic Gregorian, UTC). FileTimeToSystemTime fails
// (FALSE) beyond year 30827; SystemTimeToFileTime fails for fields out of
// range (the day of week is ignored on input and computed on output).
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime);
