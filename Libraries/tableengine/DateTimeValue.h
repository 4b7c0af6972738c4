#pragma once
// Dates and date-times as the table files hold them. A date-time ("T", "7")
// is a 32-bit Julian day (day - 1721425 counts proleptic Gregorian days from
// 1 January of year 1, which is day 1) and 32-bit milliseconds since
// midnight; zero or four blanks in either half mean empty. A date ("D") is
// the text "YYYYMMDD", blanks when empty.
#include <cstdint>
#include <string>
#include <string_view>

namespace tableengine {

struct DateTimeParts {
  int year = 0, month = 0, day = 0;  // 0 0 0: no date
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

constexpr std::int64_t kJulianDayOfYear1 = 1721426;  // 1 January of year 1

std::int64_t JulianDay(int year, int month, int day);
void CivilFromJulian(std::int64_t julian, int& year, int& month, int& day);

// The 8 stored bytes of a date-time, and back. Decoding follows the reading
// rules of the catalogue: no date for day 0 or blanks, a year of 10000 or
// more read as 0, an hour above 99 read as 0.
void EncodeDateTime(const DateTimeParts& parts, std::uint8_t* bytes);
DateTimeParts DecodeDateTime(const std::uint8_t* bytes);

// "YYYYMMDDhh:mm:ss.mmm" (the time part, and the milliseconds, optional);
// false for text that does not read as a valid date and time.
bool ParseDateTimeText(std::string_view text, DateTimeParts& parts);
// "YYYYMMDD"; blanks or empty text give the empty date.
bool ParseDateText(std::string_view text, DateTimeParts& parts);
std::string FormatDateTimeText(const DateTimeParts& parts, bool milliseconds);

// Milliseconds since 1970-01-01 UTC of a date-time, and back.
std::int64_t ToUnixMilliseconds(const DateTimeParts& parts);
DateTimeParts FromUnixMilliseconds(std::int64_t milliseconds);
std::int64_t NowUnixMilliseconds();

}  // namespace tableengine
