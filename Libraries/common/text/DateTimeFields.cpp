#include "common/text/DateTimeFields.h"

#include "platform/FileTime.h"

#include <cwchar>

namespace {

// A month outside 1..12 would make the day loops below run forever (its
// length is -1); carry it into the year first.
void NormalizeMonth(DateTimeFields& t) {
  if (t.month >= 1 && t.month <= 12) return;
  std::int32_t zeroBased = t.month - 1;
  std::int32_t years = zeroBased / 12;
  zeroBased %= 12;
  if (zeroBased < 0) {
    zeroBased += 12;
    --years;
  }
  t.year += years;
  t.month = zeroBased + 1;
}

void NextMonth(DateTimeFields& t) {
  if (++t.month > 12) {
    t.month = 1;
    ++t.year;
  }
}

void PreviousMonth(DateTimeFields& t) {
  if (--t.month < 1) {
    t.month = 12;
    --t.year;
  }
}

}  // namespace

void DateTimeFields::FromFileTime(ULONGLONG fileTime) {
  FILETIME ft = UInt64ToFileTime(fileTime);
  SYSTEMTIME st{};
  if (!FileTimeToSystemTime(&ft, &st)) return;
  year = st.wYear;
  month = st.wMonth;
  day = st.wDay;
  hour = st.wHour;
  minute = st.wMinute;
  second = st.wSecond;
}

std::wstring DateTimeFields::ToDigits() const {
  auto digit = [](std::int32_t value) { return static_cast<wchar_t>(L'0' + (value % 10 + 10) % 10); };
  std::wstring text;
  text += digit(year / 1000);
  text += digit(year / 100);
  text += digit(year / 10);
  text += digit(year);
  for (std::int32_t value : {month, day, hour, minute, second}) {
    text += digit(value / 10);
    text += digit(value);
  }
  return text;
}

DateTimeFields DateTimeFields::Assign(const DateTimeFields& other) {
  *this = other;
  return *this;
}

DateTimeFields DateTimeFields::AddSpan(const DateTimeSpan& span) {
  day += span.days;
  hour += span.hours;
  minute += span.minutes;
  second += span.seconds;
  NormalizeForward();
  return *this;
}

DateTimeFields DateTimeFields::SubtractSpan(const DateTimeSpan& span) {
  day -= span.days;
  hour -= span.hours;
  minute -= span.minutes;
  second -= span.seconds;
  NormalizeBackward();
  return *this;
}

DateTimeFields DateTimeFields::Plus(const DateTimeSpan& span) const {
  DateTimeFields copy = *this;
  return copy.AddSpan(span);
}

DateTimeFields DateTimeFields::Minus(const DateTimeSpan& span) const {
  DateTimeFields copy = *this;
  return copy.SubtractSpan(span);
}

bool DateTimeFields::IsAtOrBefore(const DateTimeFields& other) const {
  const std::int32_t mine[] = {year, month, day, hour, minute, second};
  const std::int32_t theirs[] = {other.year, other.month, other.day,
                                 other.hour, other.minute, other.second};
  for (int i = 0; i < 6; ++i) {
    if (mine[i] != theirs[i]) return mine[i] < theirs[i];
  }
  return true;
}

void DateTimeFields::NormalizeForward() {
  if (second >= 60) {
    minute += second / 60;
    second %= 60;
  }
  if (minute >= 60) {
    hour += minute / 60;
    minute %= 60;
  }
  if (hour > 23) {
    day += hour / 24;
    hour %= 24;
  }
  NormalizeMonth(*this);
  while (day > DaysInMonth(year, month)) {
    day -= DaysInMonth(year, month);
    NextMonth(*this);
  }
}

void DateTimeFields::NormalizeBackward() {
  if (second < 0) {
    std::int32_t borrow = (-second + 59) / 60;
    second += borrow * 60;
    minute -= borrow;
  }
  if (minute < 0) {
    std::int32_t borrow = (-minute + 59) / 60;
    minute += borrow * 60;
    hour -= borrow;
  }
  if (hour < 0) {
    std::int32_t borrow = (-hour + 23) / 24;
    hour += borrow * 24;
    day -= borrow;
  }
  NormalizeMonth(*this);
  while (day <= 0) {
    PreviousMonth(*this);
    day += DaysInMonth(year, month);
  }
}

int DaysInMonth(int year, int month) {
  switch (month) {
    case 4: case 6: case 9: case 11:
      return 30;
    case 2:
      if (year % 400 == 0) return 29;
      if (year % 100 == 0) return 28;
      return year % 4 == 0 ? 29 : 28;
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      return 31;
    default:
      return -1;
  }
}

int DayOfWeekOfFirst(int year, int month) {
  if (year < 1601 || year > 30827 || month < 1 || month > 12) return 0;
  SYSTEMTIME noon{static_cast<WORD>(year), static_cast<WORD>(month), 0, 1, 12, 0, 0, 0};
  FILETIME ft{};
  SYSTEMTIME back{};
  if (!SystemTimeToFileTime(&noon, &ft) || !FileTimeToSystemTime(&ft, &back)) return 0;
  return back.wDayOfWeek;
}

bool IsFileTimeSet(ULONGLONG fileTime) {
  return static_cast<DWORD>(fileTime) != 0 || static_cast<DWORD>(fileTime >> 32) != 0;
}
