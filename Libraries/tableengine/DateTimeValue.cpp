#include "tableengine/DateTimeValue.h"

#include "platform/FileTime.h"
#include "tableengine/ByteOrder.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace tableengine {
namespace {

constexpr std::int64_t kJulianDayOf1970 = 2440588;
constexpr std::uint32_t kBlanks = 0x20202020;
constexpr std::int64_t kMillisecondsPerDay = 86400000;

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

bool ValidDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  int y = 0, m = 0, d = 0;
  CivilFromJulian(JulianDay(year, month, day), y, m, d);
  return y == year && m == month && d == day;
}

bool AllBlank(std::string_view text) {
  for (char c : text) {
    if (c != ' ') return false;
  }
  return true;
}

}  // namespace

std::int64_t JulianDay(int year, int month, int day) {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kJulianDayOf1970;
}

void CivilFromJulian(std::int64_t julian, int& year, int& month, int& day) {
  std::int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(julian - kJulianDayOf1970, y, m, d);
  year = static_cast<int>(y);
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

void EncodeDateTime(const DateTimeParts& parts, std::uint8_t* bytes) {
  std::uint32_t day = 0, milliseconds = 0;
  if (parts.year != 0) {
    day = static_cast<std::uint32_t>(JulianDay(parts.year, parts.month, parts.day));
    milliseconds = static_cast<std::uint32_t>(((parts.hour * 60 + parts.minute) * 60 + parts.second) * 1000 +
                                              parts.millisecond);
  }
  StoreLittle(bytes, day);
  StoreLittle(bytes + 4, milliseconds);
}

DateTimeParts DecodeDateTime(const std::uint8_t* bytes) {
  DateTimeParts parts;
  const std::uint32_t day = LoadLittle<std::uint32_t>(bytes);
  const std::uint32_t milliseconds = LoadLittle<std::uint32_t>(bytes + 4);
  if (day != 0 && day != kBlanks) {
    CivilFromJulian(day, parts.year, parts.month, parts.day);
    if (parts.year >= 10000 || parts.year < 1) parts = DateTimeParts{};
  }
  if (milliseconds != 0 && milliseconds != kBlanks) {
    parts.millisecond = static_cast<int>(milliseconds % 1000);
    parts.second = static_cast<int>(milliseconds / 1000 % 60);
    parts.minute = static_cast<int>(milliseconds / 60000 % 60);
    const std::uint32_t hour = milliseconds / 3600000;
    parts.hour = hour > 99 ? 0 : static_cast<int>(hour);
  }
  return parts;
}

bool ParseDateText(std::string_view text, DateTimeParts& parts) {
  parts = DateTimeParts{};
  if (text.empty() || AllBlank(text)) return true;
  if (text.size() < 8) return false;
  if (!Digits(text, 0, 4, parts.year) || !Digits(text, 4, 2, parts.month) || !Digits(text, 6, 2, parts.day)) {
    return false;
  }
  return ValidDate(parts.year, parts.month, parts.day);
}

bool ParseDateTimeText(std::string_view text, DateTimeParts& parts) {
  if (!ParseDateText(text.substr(0, std::min<std::size_t>(text.size(), 8)), parts)) return false;
  if (text.size() <= 8 || parts.year == 0) return text.size() <= 8 || AllBlank(text.substr(8));
  std::string_view time = text.substr(8);
  if (!Digits(time, 0, 2, parts.hour)) return false;
  if (time.size() > 2 && (time[2] != ':' || !Digits(time, 3, 2, parts.minute))) return false;
  if (time.size() > 5 && (time[5] != ':' || !Digits(time, 6, 2, parts.second))) return false;
  if (time.size() > 8) {
    if (time[8] != '.' || time.size() < 10) return false;
    const std::size_t digits = std::min<std::size_t>(time.size() - 9, 3);
    if (!Digits(time, 9, digits, parts.millisecond)) return false;
    for (std::size_t i = digits; i < 3; ++i) parts.millisecond *= 10;
    if (time.size() > 12) return false;
  }
  return parts.hour < 24 && parts.minute < 60 && parts.second < 60 && parts.millisecond < 1000;
}

std::string FormatDateTimeText(const DateTimeParts& parts, bool milliseconds) {
  char text[32];
  if (milliseconds) {
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d:%02d:%02d.%03d", parts.year, parts.month, parts.day,
                  parts.hour, parts.minute, parts.second, parts.millisecond);
  } else {
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d:%02d:%02d", parts.year, parts.month, parts.day,
                  parts.hour, parts.minute, parts.second);
  }
  return text;
}

std::int64_t ToUnixMilliseconds(const DateTimeParts& parts) {
  if (parts.year == 0) return 0;
  const std::int64_t days = JulianDay(parts.year, parts.month, parts.day) - kJulianDayOf1970;
  return days * kMillisecondsPerDay +
         ((parts.hour * 60LL + parts.minute) * 60 + parts.second) * 1000 + parts.millisecond;
}

DateTimeParts FromUnixMilliseconds(std::int64_t milliseconds) {
  std::int64_t days = milliseconds / kMillisecondsPerDay;
  std::int64_t rest = milliseconds % kMillisecondsPerDay;
  if (rest < 0) {
    rest += kMillisecondsPerDay;
    --days;
  }
  DateTimeParts parts;
  CivilFromJulian(days + kJulianDayOf1970, parts.year, parts.month, parts.day);
  parts.millisecond = static_cast<int>(rest % 1000);
  parts.second = static_cast<int>(rest / 1000 % 60);
  parts.minute = static_cast<int>(rest / 60000 % 60);
  parts.hour = static_cast<int>(rest / 3600000);
  return parts;
}

std::int64_t NowUnixMilliseconds() {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace tableengine
