#pragma once
// Date and time patterns in the program's pattern syntax: d dd ddd dddd,
// M MM MMM MMMM, y yy yyyy, h hh (12-hour), H HH, m mm, s ss, t tt (AM/PM),
// text in single quotes ('' is a quote), every other character as it is.
#include "platform/FileTime.h"

#include <string>
#include <string_view>

struct LocaleDateNames {
  std::wstring shortMonths[12];
  std::wstring longMonths[12];
  std::wstring shortDays[7];  // 0 Sunday
  std::wstring longDays[7];
  std::wstring am;
  std::wstring pm;
};

// English names, for patterns formatted without a user locale.
const LocaleDateNames& EnglishDateNames();

std::wstring FormatWithDatePattern(const SYSTEMTIME& time, std::wstring_view pattern,
                                   const LocaleDateNames& names);

// Turns a Qt date/time format string into the pattern syntax above: AM/PM
// markers become "tt", "h" is 24-hour unless the pattern has an AM/PM
// marker, and time-zone and millisecond fields are dropped.
std::wstring DatePatternFromQt(std::wstring_view qtPattern);
