#include "common/text/LocaleFormat.h"

#include "common/text/ResourceStrings.h"

#include <QLocale>
#include <QString>

#include <locale.h>

#include <charconv>
#include <cstdio>
#include <cwchar>

namespace {

std::wstring FromQt(const QString& text) {
  return text.toStdWString();
}

// The separators are at most 9 characters, the patterns at most 79.
std::wstring Limit(std::wstring text, size_t maximum) {
  if (text.size() > maximum) text.resize(maximum);
  return text;
}

bool CopyOut(const std::wstring& text, wchar_t* out, int outSize) {
  if (out == nullptr || outSize <= 0) return false;
  if (text.size() >= static_cast<size_t>(outSize)) {
    out[0] = L'\0';
    return false;
  }
  std::wmemcpy(out, text.c_str(), text.size() + 1);
  return true;
}

LocaleNumberFormat ReadNumberFormat() {
  QLocale locale = QLocale::system();
  LocaleNumberFormat format;
  format.decimalSeparator = Limit(FromQt(locale.decimalPoint()), 9);
  format.thousandsSeparator = Limit(FromQt(locale.groupSeparator()), 9);
  format.negativeSign = Limit(FromQt(locale.negativeSign()), 9);
  // Only the first group size counts, so grouping of three then two is
  // also written in groups of three.
  format.grouping = 3;
  if (locale.numberOptions() & QLocale::OmitGroupSeparator) format.grouping = 0;
  return format;
}

LocaleDateNames ReadDateNames() {
  QLocale locale = QLocale::system();
  LocaleDateNames names;
  for (int m = 0; m < 12; ++m) {
    names.shortMonths[m] = FromQt(locale.monthName(m + 1, QLocale::ShortFormat));
    names.longMonths[m] = FromQt(locale.monthName(m + 1, QLocale::LongFormat));
  }
  for (int d = 0; d < 7; ++d) {
    int qtDay = d == 0 ? 7 : d;  // Qt counts from Monday = 1
    names.shortDays[d] = FromQt(locale.dayName(qtDay, QLocale::ShortFormat));
    names.longDays[d] = FromQt(locale.dayName(qtDay, QLocale::LongFormat));
  }
  names.am = FromQt(locale.amText());
  names.pm = FromQt(locale.pmText());
  return names;
}

std::wstring DecimalText(ULONGLONG value) {
  // Values of 10^9 and more are written as the quotient by 10^9 and the
  // remainder in nine digits, which is the whole value.
  constexpr ULONGLONG kBillion = 1000000000ULL;
  if (value < kBillion) return std::to_wstring(value);
  std::wstring low = std::to_wstring(value % kBillion);
  return std::to_wstring(value / kBillion) + std::wstring(9 - low.size(), L'0') + low;
}

}  // namespace

const LocaleNumberFormat& UserNumberFormat() {
  static const LocaleNumberFormat format = ReadNumberFormat();
  return format;
}

std::wstring GroupDigits(std::wstring_view text, const LocaleNumberFormat& format) {
  bool negative = !text.empty() && text[0] == L'-';
  std::wstring_view digits = negative ? text.substr(1) : text;
  std::wstring grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    size_t left = digits.size() - i;
    grouped += digits[i];
    if (format.grouping > 0 && left > 1 && (left - 1) % static_cast<size_t>(format.grouping) == 0) {
      grouped += format.thousandsSeparator;
    }
  }
  return negative ? format.negativeSign + grouped : grouped;
}

int FormatIntForLocale(int value, wchar_t* out, int outSize) {
  std::wstring text = GroupDigits(std::to_wstring(value), UserNumberFormat());
  return CopyOut(text, out, outSize) ? static_cast<int>(text.size()) : 0;
}

int FormatNumberForLocale(ULONGLONG value, wchar_t* out, int outSize) {
  std::wstring text = GroupDigits(DecimalText(value), UserNumberFormat());
  return CopyOut(text, out, outSize) ? static_cast<int>(text.size()) : 0;
}

std::wstring FormatFileSizeWith(ULONGLONG size, std::wstring_view decimalSeparator,
                                const std::wstring units[4]) {
  std::wstring number;
  int unit = 0;
  float scaled = 0.0f;
  if (size < 1000) {
    number = std::to_wstring(size);
    unit = 0;
  } else {
    if (size <= 1023999) {
      scaled = static_cast<float>(size) / 1024.0f;
      unit = 1;
    } else if (size > 1048575999) {
      scaled = static_cast<float>(size) / 1073741824.0f;
      unit = 3;
    } else {
      scaled = static_cast<float>(size) / 1048576.0f;
      unit = 2;
    }
    char digits[64];
    auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(scaled),
                                std::chars_format::fixed, 1);
    number.assign(digits, result.ptr);
  }
  if (!decimalSeparator.empty() && decimalSeparator[0] != L'.' && !number.empty()) {
    for (wchar_t& c : number) {
      if (c == L'.') c = decimalSeparator[0];
    }
  }
  if (!units[unit].empty()) number += L" " + units[unit];
  return number;
}

void FormatFileSize(HINSTANCE module, ULONGLONG size, wchar_t* out) {
  if (out == nullptr) return;
  std::wstring units[4];
  for (int i = 0; i < 4; ++i) {
    wchar_t buffer[64];
    if (LoadResourceString(module, static_cast<UINT>(3009 + i), buffer, 64) > 0) units[i] = buffer;
  }
  std::wstring text =
      FormatFileSizeWith(size, UserNumberFormat().decimalSeparator, units);
  if (text.size() >= static_cast<size_t>(kFileSizeTextChars)) text.resize(kFileSizeTextChars - 1);
  std::wmemcpy(out, text.c_str(), text.size() + 1);
}

float ParseLocaleNumber(wchar_t* text) {
  if (text == nullptr) return 0.0f;
  std::wstring separator = FromQt(QLocale::system().decimalPoint());
  if (!separator.empty()) {
    wchar_t* found = std::wcschr(text, separator[0]);
    if (found != nullptr) *found = L'.';
  }
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  if (cLocale == static_cast<locale_t>(0)) return 0.0f;
  return static_cast<float>(wcstod_l(text, nullptr, cLocale));
}

const std::wstring& UserShortDatePattern() {
  static const std::wstring pattern =
      Limit(DatePatternFromQt(FromQt(QLocale::system().dateFormat(QLocale::ShortFormat))), 79);
  return pattern;
}

const std::wstring& UserTimePattern() {
  // The long time format, as the program's time format shows seconds; its
  // time-zone field is dropped.
  static const std::wstring pattern =
      Limit(DatePatternFromQt(FromQt(QLocale::system().timeFormat(QLocale::LongFormat))), 79);
  return pattern;
}

const LocaleDateNames& UserDateNames() {
  static const LocaleDateNames names = ReadDateNames();
  return names;
}

BOOL FormatDateTimeForLocale(const SYSTEMTIME& time, wchar_t* out, int outSize, BOOL withDate,
                             BOOL withTime) {
  if (out == nullptr || outSize <= 0) return FALSE;
  out[0] = L'\0';
  std::wstring text;
  if (withDate) text = FormatWithDatePattern(time, UserShortDatePattern(), UserDateNames());
  if (withTime) {
    if (!text.empty()) text += L' ';
    text += FormatWithDatePattern(time, UserTimePattern(), UserDateNames());
  }
  return CopyOut(text, out, outSize) ? TRUE : FALSE;
}

void GetDateTimeFormatPattern(wchar_t* out, BOOL withDate, BOOL withTime) {
  if (out == nullptr) return;
  std::wstring text;
  if (withDate) text = UserShortDatePattern();
  if (withTime) {
    if (!text.empty()) text += L' ';
    text += UserTimePattern();
  }
  CopyOut(text, out, kDateTimePatternChars);
}

bool FormatExifDateTime(const SYSTEMTIME& time, wchar_t* out) {
  if (out == nullptr) return false;
  std::swprintf(out, 50, L"%04hu:%02hu:%02hu %02hu:%02hu:%02hu", time.wYear, time.wMonth,
                time.wDay, time.wHour, time.wMinute, time.wSecond);
  return true;
}
