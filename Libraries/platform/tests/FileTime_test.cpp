#include "platform/FileTime.h"

#include <gtest/gtest.h>

namespace {

TEST(FileTime, UnixEpochAndKnownDates) {
  struct Case {
    SYSTEMTIME time;
    ULONGLONG ticks;
  };
  const Case cases[] = {
      {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
      {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ULL},
      {{2000, 2, 2, 29, 12, 30, 15, 250}, 125963010152500000ULL},
  };
  for (const auto& c : cases) {
    FILETIME ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.time, &ft));
    EXPECT_EQ(FileTimeToUInt64(ft), c.ticks);
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(back.wYear, c.time.wYear);
    EXPECT_EQ(back.wMonth, c.time.wMonth);
    EXPECT_EQ(back.wDay, c.time.wDay);
    EXPECT_EQ(back.wDayOfWeek, c.time.wDayOfWeek);
    EXPECT_EQ(back.wHour, c.time.wHour);
    EXPECT_EQ(back.wSecond, c.time.wSecond);
    EXPECT_EQ(back.wMilliseconds, c.time.wMilliseconds);
  }
}

TEST(FileTime, RejectsInvalidFields) {
  FILETIME ft{};
  SYSTEMTIME feb30{2001, 2, 0, 29, 0, 0, 0, 0};
  EXPECT_FALSE(SystemTimeToFileTime(&feb30, &ft));
  SYSTEMTIME early{1600, 12, 0, 31, 0, 0, 0, 0};
  EXPECT_FALSE(SystemTimeToFileTime(&early, &ft));
}

TEST(FileTime, TimespecRoundTrip) {
  struct timespec t {};
  t.tv_sec = 1467623100;
  t.tv_nsec = 123456700;
  struct timespec back = FileTimeToTimespec(TimespecToFileTime(t));
  EXPECT_EQ(back.tv_sec, t.tv_sec);
  EXPECT_EQ(back.tv_nsec, t.tv_nsec);
}

TEST(FileTime, TimespecBeyondFileTimeRangeHoldsTheLastTime) {
  // Later than FILETIME can count: neither wraps nor goes negative.
  const ULONGLONG last = static_cast<ULONGLONG>(INT64_MAX);
  for (std::int64_t seconds : {std::int64_t{922337203685} * 2, std::int64_t{9000000000000},
                               INT64_MAX}) {
    struct timespec t {};
    t.tv_sec = static_cast<time_t>(seconds);
    t.tv_nsec = 999999999;
    EXPECT_EQ(FileTimeToUInt64(TimespecToFileTime(t)), last) << seconds;
  }
  // The last second that fits still converts exactly.
  struct timespec fits {};
  fits.tv_sec = 910692730084;
  struct timespec back = FileTimeToTimespec(TimespecToFileTime(fits));
  EXPECT_EQ(back.tv_sec, fits.tv_sec);
}

}  // namespace
