#include "common/text/DatePattern.h"

namespace {

size_t RunLength(std::wstring_view text, size_t at) {
  size_t end = at;
  while (end < text.size() && text[end] == text[at]) ++end;
  return end - at;
}

std::wstring Number(int value, size_t minimumDigits) {
  std::wstring digits = std::to_wstring(value);
  if (digits.size() < minimumDigits) digits.insert(0, minimumDigits - digits.size(), L'0');
  return digits;
}

// The weekday of the date itself, so a caller's stale wDayOfWeek does not
// show a wrong day name.
int WeekdayOf(const SYSTEMTIME& time) {
  SYSTEMTIME copy = time;
  copy.wHour = copy.wMinute = copy.wSecond = copy.wMilliseconds = 0;
  FILETIME ft{};
  SYSTEMTIME back{};
  if (SystemTimeToFileTime(&copy, &ft) && FileTimeToSystemTime(&ft, &back)) return back.wDayOfWeek;
  return time.wDayOfWeek % 7;
}

}  // namespace

const LocaleDateNames& EnglishDateNames() {
  static const LocaleDateNames names = {
      {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun", L"Jul", L"Aug", L"Sep", L"Oct", L"Nov",
       L"Dec"},
      {L"January", L"February", L"March", L"April", L"May", L"June", L"July", L"August",
       L"September", L"October", L"November", L"December"},
      {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"},
      {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"},
      L"AM",
      L"PM"};
  return names;
}

std::wstring FormatWithDatePattern(const SYSTEMTIME& time, std::wstring_view pattern,
                                   const LocaleDateNames& names) {
  std::wstring out;
  const int month = time.wMonth >= 1 && time.wMonth <= 12 ? time.wMonth - 1 : 0;
  for (size_t i = 0; i < pattern.size();) {
    wchar_t c = pattern[i];
    if (c == L'\'') {
      size_t j = i + 1;
      for (; j < pattern.size(); ++j) {
        if (pattern[j] == L'\'') {
          if (j + 1 < pattern.size() && pattern[j + 1] == L'\'') {
            out += L'\'';
            ++j;
            continue;
          }
          break;
        }
        out += pattern[j];
      }
      if (j == i + 1 && j < pattern.size()) out += L'\'';  // '' outside text
      i = j + 1;
      continue;
    }
    size_t run = RunLength(pattern, i);
    const bool isPm = time.wHour >= 12;
    switch (c) {
      case L'd':
        if (run <= 2) out += Number(time.wDay, run);
        else out += run == 3 ? names.shortDays[WeekdayOf(time)] : names.longDays[WeekdayOf(time)];
        break;
      case L'M':
        if (run <= 2) out += Number(time.wMonth, run);
        else out += run == 3 ? names.shortMonths[month] : names.longMonths[month];
        break;
      case L'y':
        if (run <= 2) out += Number(time.wYear % 100, run);
        else out += Number(time.wYear, 4);
        break;
      case L'h': {
        int hour12 = time.wHour % 12 == 0 ? 12 : time.wHour % 12;
        out += Number(hour12, run >= 2 ? 2 : 1);
        break;
      }
      case L'H':
        out += Number(time.wHour, run >= 2 ? 2 : 1);
        break;
      case L'm':
        out += Number(time.wMinute, run >= 2 ? 2 : 1);
        break;
      case L's':
        out += Number(time.wSecond, run >= 2 ? 2 : 1);
        break;
      case L't': {
        const std::wstring& marker = isPm ? names.pm : names.am;
        out += run == 1 ? marker.substr(0, 1) : marker;
        break;
      }
      case L'g':
        break;  // no eras in the Gregorian calendar's short forms
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

std::wstring DatePatternFromQt(std::wstring_view qt) {
  bool hasAmPm = false;
  bool quoted = false;
  for (wchar_t c : qt) {
    if (c == L'\'') quoted = !quoted;
    else if (!quoted && (c == L'a' || c == L'A')) hasAmPm = true;
  }
  std::wstring out;
  for (size_t i = 0; i < qt.size();) {
    wchar_t c = qt[i];
    if (c == L'\'') {
      size_t j = qt.find(L'\'', i + 1);
      if (j == std::wstring_view::npos) j = qt.size() - 1;
      out += qt.substr(i, j - i + 1);
      i = j + 1;
      continue;
    }
    size_t run = RunLength(qt, i);
    switch (c) {
      case L'A':
      case L'a':
        out += L"tt";
        i += run;
        if (i < qt.size() && (qt[i] == L'P' || qt[i] == L'p')) i += RunLength(qt, i);
        continue;
      case L'h':
        out.append(run, hasAmPm ? L'h' : L'H');
        break;
      case L't':
      case L'z':
        // Drop the field with the separator before it.
        while (!out.empty() && (out.back() == L' ' || out.back() == L'.' || out.back() == L',')) {
          out.pop_back();
        }
        break;
      default:
        out += qt.substr(i, run);
        break;
    }
    i += run;
  }
  while (!out.empty() && out.back() == L' ') out.pop_back();
  return out;
}
