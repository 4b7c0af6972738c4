#pragma once
// Calendar arithmetic on a six-field date and time, and small date questions.
#include "platform/WinTypes.h"

#include <cstdint>
#include <string>

struct DateTimeSpan {
  std::int32_t days;
  std::int32_t hours;
  std::int32_t minutes;
  std::int32_t seconds;
};

// Fields may be out of range after arithmetic until normalised.
struct DateTimeFields {
  std::int32_t year;
  std::int32_t month;   // 1-12
  std::int32_t day;     // 1-31
  std::int32_t hour;    // 0-23
  std::int32_t minute;  // 0-59
  std::int32_t second;  // 0-59

  // The fields of a 64-bit file time (UTC, no time-zone change). A time the
  // calendar cannot hold leaves the record unchanged.
  void FromFileTime(ULONGLONG fileTime);

  // "YYYYMMDDhhmmss".
  std::wstring ToDigits() const;

  DateTimeFields Assign(const DateTimeFields& other);

  // Add or subtract field by field, then normalise; return a copy.
  DateTimeFields AddSpan(const DateTimeSpan& span);
  DateTimeFields SubtractSpan(const DateTimeSpan& span);
  // The same on a copy.
  DateTimeFields Plus(const DateTimeSpan& span) const;
  DateTimeFields Minus(const DateTimeSpan& span) const;

  bool IsAtOrBefore(const DateTimeFields& other) const;

  // Carry overflowing seconds, minutes, hours and days upward.
  void NormalizeForward();
  // Borrow for negative seconds, minutes, hours and days not above 0.
  void NormalizeBackward();
};

// 28-31 by the Gregorian rule; -1 for a month outside 1..12.
int DaysInMonth(int year, int month);

// The weekday (0 Sunday) of the first of the month; 0 when the date is not
// one the calendar conversions accept.
int DayOfWeekOfFirst(int year, int month);

// Whether either 32-bit half of the time is not 0.
bool IsFileTimeSet(ULONGLONG fileTime);
