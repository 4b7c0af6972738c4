#include "common/text/DateTimeFields.h"

#include "platform/FileTime.h"

#include <gtest/gtest.h>

namespace {

bool Same(const DateTimeFields& a, const DateTimeFields& b) {
  return a.IsAtOrBefore(b) && b.IsAtOrBefore(a);
}

std::wstring Text(const DateTimeFields& t) { return t.ToDigits(); }

TEST(DateTimeFields, DaysInMonth) {
  struct Case {
    int year, month, days;
  };
  const Case cases[] = {{1900, 2, 28}, {2000, 2, 29}, {2004, 2, 29}, {2023, 2, 28},
                        {2023, 13, -1}, {2023, 0, -1}, {2023, 4, 30}, {2023, 12, 31}};
  for (const auto& c : cases) EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(DateTimeFields, SpanArithmetic) {
  struct Case {
    DateTimeFields start;
    DateTimeSpan span;
    bool add;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {{2020, 2, 28, 23, 0, 0}, {1, 25, 0, 0}, true, L"20200302000000"},
      {{2021, 1, 1, 0, 0, 0}, {0, 0, 0, 1}, false, L"20201231235959"},
      {{2023, 12, 31, 23, 59, 59}, {0, 0, 0, 1}, true, L"20240101000000"},
      {{2024, 3, 1, 0, 0, 0}, {1, 0, 0, 0}, false, L"20240229000000"},
      {{2023, 1, 31, 0, 0, 0}, {400, 0, 0, 0}, true, L"20240306000000"},
      {{2023, 3, 1, 0, 0, 0}, {0, 0, 0, 86400 * 3}, false, L"20230226000000"},
      {{2023, 1, 1, 0, 0, 0}, {0, 0, 125, 0}, true, L"20230101020500"},
  };
  for (const auto& c : cases) {
    DateTimeFields copy = c.start;
    DateTimeFields result = c.add ? copy.Plus(c.span) : copy.Minus(c.span);
    EXPECT_EQ(Text(result), c.expected);
    EXPECT_TRUE(Same(copy, c.start));  // Plus and Minus leave the record alone
    DateTimeFields inPlace = c.start;
    DateTimeFields returned = c.add ? inPlace.AddSpan(c.span) : inPlace.SubtractSpan(c.span);
    EXPECT_EQ(Text(inPlace), c.expected);
    EXPECT_EQ(Text(returned), c.expected);
  }
}

TEST(DateTimeFields, OutOfRangeMonthsDoNotHang) {
  DateTimeFields t{2023, 14, 40, 0, 0, 0};
  t.NormalizeForward();
  EXPECT_EQ(Text(t), L"20240311000000");
  DateTimeFields u{2023, 0, 0, 0, 0, 0};
  u.NormalizeBackward();
  EXPECT_EQ(Text(u), L"20221130000000");
}

TEST(DateTimeFields, OrderingDigitsAndFileTimes) {
  DateTimeFields a{2020, 5, 6, 7, 8, 9};
  DateTimeFields b{2020, 5, 6, 7, 8, 10};
  EXPECT_TRUE(a.IsAtOrBefore(b));
  EXPECT_FALSE(b.IsAtOrBefore(a));
  EXPECT_TRUE(a.IsAtOrBefore(a));
  EXPECT_EQ(Text(a), L"20200506070809");
  DateTimeFields c{};
  EXPECT_EQ(Text(c.Assign(a)), L"20200506070809");

  SYSTEMTIME st{2016, 7, 0, 4, 9, 5, 0, 0};
  FILETIME ft{};
  ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
  DateTimeFields fromFile{};
  fromFile.FromFileTime(FileTimeToUInt64(ft));
  EXPECT_EQ(Text(fromFile), L"20160704090500");

  EXPECT_EQ(DayOfWeekOfFirst(2016, 7), 5);  // a Friday
  EXPECT_EQ(DayOfWeekOfFirst(2024, 9), 0);  // a Sunday
  EXPECT_EQ(DayOfWeekOfFirst(2024, 13), 0);
  EXPECT_TRUE(IsFileTimeSet(1));
  EXPECT_TRUE(IsFileTimeSet(1ULL << 32));
  EXPECT_FALSE(IsFileTimeSet(0));
}

}  // namespace
