#include "platform/FileTime.h"

namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86400;

bool IsLeap(unsigned year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned DaysOf(unsigned year, unsigned month) {
  static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp + (mp < 10 ? 3 : -9);
  y += m <= 2;
}

ULONGLONG FileTimeToUInt64(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME UInt64ToFileTime(ULONGLONG value) {
  return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

FILETIME TimespecToFileTime(const struct timespec& time) {
  std::int64_t seconds = static_cast<std::int64_t>(time.tv_sec);
  if (seconds < -kFileTimeUnixEpoch / kTicksPerSecond) return FILETIME{0, 0};
  // File systems keep 64-bit seconds; a time past what FILETIME counts is
  // held at its last value rather than wrapping to some unrelated date.
  constexpr std::int64_t kLastSecond = (INT64_MAX - kFileTimeUnixEpoch) / kTicksPerSecond - 1;
  if (seconds > kLastSecond) return UInt64ToFileTime(static_cast<ULONGLONG>(INT64_MAX));
  std::int64_t ticks = seconds * kTicksPerSecond + time.tv_nsec / 100 + kFileTimeUnixEpoch;
  return UInt64ToFileTime(static_cast<ULONGLONG>(ticks));
}

struct timespec FileTimeToTimespec(const FILETIME& time) {
  std::int64_t ticks = static_cast<std::int64_t>(FileTimeToUInt64(time) & INT64_MAX) -
                       kFileTimeUnixEpoch;
  std::int64_t seconds = ticks / kTicksPerSecond;
  std::int64_t rest = ticks % kTicksPerSecond;
  if (rest < 0) {
    rest += kTicksPerSecond;
    --seconds;
  }
  struct timespec result {};
  result.tv_sec = static_cast<time_t>(seconds);
  result.tv_nsec = static_cast<long>(rest * 100);
  return result;
}

void GetSystemTimeAsFileTime(FILETIME* time) {
  if (time == nullptr) return;
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  *time = TimespecToFileTime(now);
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime) {
  if (fileTime == nullptr || systemTime == nullptr) return FALSE;
  ULONGLONG value = FileTimeToUInt64(*fileTime);
  if (value > static_cast<ULONGLONG>(INT64_MAX)) return FALSE;
  std::int64_t ticks = static_cast<std::int64_t>(value);
  std::int64_t days = ticks / kTicksPerDay;
  std::int64_t dayTicks = ticks % kTicksPerDay;
  std::int64_t year = 0;
  unsigned month = 0, day = 0;
  // Day 0 of FILETIME is 1601-01-01, which is a Monday.
  CivilFromDays(days + DaysFromCivil(1601, 1, 1), year, month, day);
  if (year > 30827) return FALSE;
  systemTime->wYear = static_cast<WORD>(year);
  systemTime->wMonth = static_cast<WORD>(month);
  systemTime->wDay = static_cast<WORD>(day);
  systemTime->wDayOfWeek = static_cast<WORD>((days + 1) % 7);
  std::int64_t seconds = dayTicks / kTicksPerSecond;
  systemTime->wHour = static_cast<WORD>(seconds / 3600);
  systemTime->wMinute = static_cast<WORD>(seconds / 60 % 60);
  systemTime->wSecond = static_cast<WORD>(seconds % 60);
  systemTime->wMilliseconds = static_cast<WORD>(dayTicks % kTicksPerSecond / 10000);
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime) {
  if (systemTime == nullptr || fileTime == nullptr) return FALSE;
  const SYSTEMTIME& t = *systemTime;
  if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 ||
      t.wDay > DaysOf(t.wYear, t.wMonth) || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 ||
      t.wMilliseconds > 999) {
    return FALSE;
  }
  std::int64_t days = DaysFromCivil(t.wYear, t.wMonth, t.wDay) - DaysFromCivil(1601, 1, 1);
  std::int64_t ticks = days * kTicksPerDay +
                       (static_cast<std::int64_t>(t.wHour) * 3600 + t.wMinute * 60 + t.wSecond) *
                           kTicksPerSecond +
                       static_cast<std::int64_t>(t.wMilliseconds) * 10000;
  *fileTime = UInt64ToFileTime(static_cast<ULONGLONG>(ticks));
  return TRUE;
}
