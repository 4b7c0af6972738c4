#include "common/text/DatePattern.h"

#include <gtest/gtest.h>

namespace {

TEST(DatePattern, FormatsEveryField) {
  // Monday, 4 July 2016, 21:05:03
  const SYSTEMTIME t{2016, 7, 6 /* stale weekday is ignored */, 4, 21, 5, 3, 0};
  struct Case {
    const wchar_t* pattern;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"d/M/yy", L"4/7/16"},
      {L"dd.MM.yyyy", L"04.07.2016"},
      {L"ddd, d MMM yyyy", L"Mon, 4 Jul 2016"},
      {L"dddd d MMMM", L"Monday 4 July"},
      {L"HH:mm:ss", L"21:05:03"},
      {L"h:mm:ss tt", L"9:05:03 PM"},
      {L"hh 't'", L"09 t"},
      {L"H 'o''clock'", L"21 o'clock"},
      {L"t", L"P"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatWithDatePattern(t, c.pattern, EnglishDateNames()), c.expected) << c.pattern;
  }
  const SYSTEMTIME midnight{2016, 1, 5, 1, 0, 7, 0, 0};
  EXPECT_EQ(FormatWithDatePattern(midnight, L"h:mm tt", EnglishDateNames()), L"12:07 AM");
}

TEST(DatePattern, ConvertsQtFormats) {
  struct Case {
    const wchar_t* qt;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"M/d/yy", L"M/d/yy"},
      {L"h:mm:ss AP t", L"h:mm:ss tt"},
      {L"HH:mm:ss t", L"HH:mm:ss"},
      {L"h:mm:ss", L"H:mm:ss"},
      {L"hh:mm:ss.zzz", L"HH:mm:ss"},
      {L"d 'de' MMMM", L"d 'de' MMMM"},
      {L"a h:mm", L"tt h:mm"},
  };
  for (const auto& c : cases) EXPECT_EQ(DatePatternFromQt(c.qt), c.expected) << c.qt;
}

}  // namespace
