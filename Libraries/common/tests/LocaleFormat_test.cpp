#include "common/text/LocaleFormat.h"

#include "common/text/ResourceStrings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::wstring WithoutSeparators(std::wstring text) {
  const std::wstring& separator = UserNumberFormat().thousandsSeparator;
  if (separator.empty()) return text;
  for (size_t at; (at = text.find(separator)) != std::wstring::npos;) text.erase(at, separator.size());
  return text;
}

TEST(LocaleFormat, GroupDigitsTable) {
  const LocaleNumberFormat english{L".", L",", L"-", 3};
  const LocaleNumberFormat german{L",", L".", L"-", 3};
  const LocaleNumberFormat french{L",", L"\u202F", L"-", 3};
  const LocaleNumberFormat none{L".", L",", L"-", 0};
  struct Case {
    const LocaleNumberFormat* format;
    const wchar_t* digits;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {&english, L"5000000000007", L"5,000,000,000,007"},
      {&english, L"0", L"0"},
      {&english, L"999", L"999"},
      {&english, L"1000", L"1,000"},
      {&english, L"-1234567", L"-1,234,567"},
      {&german, L"1234567", L"1.234.567"},
      {&french, L"12345", L"12\u202F345"},
      {&none, L"12345", L"12345"},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupDigits(c.digits, *c.format), c.expected);
}

TEST(LocaleFormat, NumbersUseTheUserFormatAndKeepInnerZeros) {
  wchar_t out[64];
  struct Case {
    ULONGLONG value;
    const wchar_t* digits;
  };
  const Case cases[] = {{0, L"0"},
                        {999999999, L"999999999"},
                        {1000000000, L"1000000000"},
                        {5000000000007ULL, L"5000000000007"},
                        {18446744073709551615ULL, L"18446744073709551615"}};
  for (const auto& c : cases) {
    ASSERT_GT(FormatNumberForLocale(c.value, out, 64), 0);
    EXPECT_EQ(WithoutSeparators(out), c.digits);
    EXPECT_EQ(std::wstring(out), GroupDigits(c.digits, UserNumberFormat()));
  }
  ASSERT_GT(FormatIntForLocale(-1234567, out, 64), 0);
  EXPECT_EQ(std::wstring(out), GroupDigits(L"-1234567", UserNumberFormat()));
  // Too small a buffer gives nothing rather than a cut number.
  EXPECT_EQ(FormatNumberForLocale(1234567, out, 4), 0);
  EXPECT_STREQ(out, L"");
}

TEST(LocaleFormat, FileSizeUnitsAndRounding) {
  const std::wstring units[4] = {L"bytes", L"KB", L"MB", L"GB"};
  struct Case {
    ULONGLONG size;
    const wchar_t* dot;
    const wchar_t* comma;
  };
  const Case cases[] = {
      {0, L"0 bytes", L"0 bytes"},
      {999, L"999 bytes", L"999 bytes"},
      {1000, L"1.0 KB", L"1,0 KB"},
      {1024, L"1.0 KB", L"1,0 KB"},
      {1023999, L"1000.0 KB", L"1000,0 KB"},
      {1024000, L"1.0 MB", L"1,0 MB"},
      {1048575999, L"1000.0 MB", L"1000,0 MB"},
      {5368709120ULL, L"5.0 GB", L"5,0 GB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFileSizeWith(c.size, L".", units), c.dot);
    EXPECT_EQ(FormatFileSizeWith(c.size, L",", units), c.comma);
  }
  const std::wstring noUnits[4];
  EXPECT_EQ(FormatFileSizeWith(2048, L".", noUnits), L"2.0");
}

TEST(LocaleFormat, FileSizeLoadsUnitStrings) {
  SetResourceStringLoader([](HINSTANCE, UINT id, wchar_t* buffer, int size) -> int {
    const wchar_t* text = id == 3009 ? L"bytes" : id == 3010 ? L"KB" : id == 3011 ? L"MB" : L"GB";
    return std::swprintf(buffer, static_cast<size_t>(size), L"%ls", text);
  });
  wchar_t out[kFileSizeTextChars];
  FormatFileSize(nullptr, 999, out);
  EXPECT_STREQ(out, L"999 bytes");
  FormatFileSize(nullptr, 5368709120ULL, out);
  std::wstring expected = L"5" + UserNumberFormat().decimalSeparator.substr(0, 1) + L"0 GB";
  EXPECT_EQ(std::wstring(out), expected);
  SetResourceStringLoader(nullptr);
}

TEST(LocaleFormat, ParseLocaleNumberUsesTheUserSeparator) {
  std::wstring text = L"2" + UserNumberFormat().decimalSeparator.substr(0, 1) + L"5";
  EXPECT_FLOAT_EQ(ParseLocaleNumber(text.data()), 2.5f);
  wchar_t plain[] = L"42";
  EXPECT_FLOAT_EQ(ParseLocaleNumber(plain), 42.0f);
  EXPECT_FLOAT_EQ(ParseLocaleNumber(nullptr), 0.0f);
}

TEST(LocaleFormat, DateTimeTextFollowsThePatterns) {
  SYSTEMTIME t{2016, 7, 1, 4, 9, 5, 0, 0};
  wchar_t out[128];
  ASSERT_TRUE(FormatDateTimeForLocale(t, out, 128, TRUE, TRUE));
  std::wstring expected = FormatWithDatePattern(t, UserShortDatePattern(), UserDateNames()) + L" " +
                          FormatWithDatePattern(t, UserTimePattern(), UserDateNames());
  EXPECT_EQ(std::wstring(out), expected);
  ASSERT_TRUE(FormatDateTimeForLocale(t, out, 128, FALSE, TRUE));
  EXPECT_EQ(std::wstring(out), FormatWithDatePattern(t, UserTimePattern(), UserDateNames()));
  EXPECT_FALSE(FormatDateTimeForLocale(t, out, 3, TRUE, TRUE));
  EXPECT_STREQ(out, L"");

  wchar_t pattern[kDateTimePatternChars];
  GetDateTimeFormatPattern(pattern, TRUE, TRUE);
  EXPECT_EQ(std::wstring(pattern), UserShortDatePattern() + L" " + UserTimePattern());
  GetDateTimeFormatPattern(pattern, FALSE, FALSE);
  EXPECT_STREQ(pattern, L"");
  EXPECT_FALSE(UserShortDatePattern().empty());
  EXPECT_NE(UserTimePattern().find(L"ss"), std::wstring::npos);

  wchar_t exif[50];
  EXPECT_TRUE(FormatExifDateTime(t, exif));
  EXPECT_STREQ(exif, L"2016:07:04 09:05:00");
}

}  // namespace
