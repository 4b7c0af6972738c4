// Name comparison, bounded formatting and string resources.
#include "common/text/CompareNames.h"
#include "common/text/ResourceStrings.h"
#include "common/text/WindowsFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

TEST(CompareNames, NaturalOrder) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    int expected;
  };
  const Case cases[] = {
      {L"IMG2.jpg", L"IMG10.jpg", -1},
      {L"img10.jpg", L"IMG2.JPG", 1},
      {L"a", L"A", 0},
      {L"abc", L"abcd", -1},
      {L"file007", L"file7", 0},
      {L"x99999999999999999999999", L"x100000000000000000000000", -1},
      {L"\u00E9t\u00E9 2", L"\u00C9T\u00C9 10", -1},
      {L"1 a", L"a", -1},
      {L"", L"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareNamesLogical(c.a, c.b), c.expected);
    EXPECT_EQ(CompareNamesLogical(c.b, c.a), -c.expected);
  }
  std::vector<std::wstring> names = {L"p10", L"p1", L"P2", L"p1b"};
  std::sort(names.begin(), names.end(), [](const std::wstring& x, const std::wstring& y) {
    return CompareNamesLogical(x.c_str(), y.c_str()) < 0;
  });
  EXPECT_EQ(names, (std::vector<std::wstring>{L"p1", L"p1b", L"P2", L"p10"}));
}

TEST(WindowsFormat, WideConversionsAndBounds) {
  wchar_t out[32];
  EXPECT_EQ(SPrintfW(out, 32, L"%s-%S-%c-%d", L"w\u00E9", "n", L'x', 42), 9);
  EXPECT_STREQ(out, L"w\u00E9-n-x-42");
  EXPECT_EQ(SPrintfW(out, 32, L"%I64d|%I64u|%5.1f", -5000000000LL, 5000000000ULL, 2.25), 28);
  EXPECT_STREQ(out, L"-5000000000|5000000000|  2.2");
  EXPECT_EQ(SPrintfW(out, 32, L"%ls %hs %%", L"a", "b"), 5);
  EXPECT_STREQ(out, L"a b %");

  // Cut output stays terminated within the buffer.
  wchar_t small[6];
  wmemset(small, L'#', 6);
  EXPECT_EQ(SPrintfW(small, 5, L"%s", L"abcdefgh"), -1);
  EXPECT_STREQ(small, L"abcd");
  EXPECT_EQ(small[5], L'#');
  EXPECT_EQ(SPrintfW(nullptr, 5, L"x"), -1);
  EXPECT_EQ(SPrintfW(small, 0, L"x"), -1);
  // A "%n" never writes through an argument.
  int untouched = 7;
  SPrintfW(out, 32, L"ab%n", &untouched);
  EXPECT_EQ(untouched, 7);
}

TEST(WindowsFormat, CountConversionWithFlagsOrSizeNeverWrites) {
  // Flags, a width or a size prefix before "n" must not turn it back into a
  // live conversion that writes through the argument.
  struct Case {
    const wchar_t* format;
    const wchar_t* printed;
  };
  const Case cases[] = {
      {L"ab%5n", L"ab%5n"},   {L"ab%-n", L"ab%-n"},     {L"ab%ln", L"ab%ln"},
      {L"ab%hn", L"ab%hn"},   {L"ab%hhn", L"ab%hhn"},   {L"ab%lln", L"ab%lln"},
      {L"ab%In", L"ab%In"},   {L"ab%I64n", L"ab%I64n"}, {L"ab%zn|", L"ab%zn|"},
      {L"ab%05ln", L"ab%05ln"},
  };
  for (const auto& c : cases) {
    long long untouched[2] = {7, 7};
    wchar_t out[32];
    EXPECT_EQ(SPrintfW(out, 32, c.format, &untouched[0]), static_cast<int>(wcslen(c.printed)))
        << c.format;
    EXPECT_STREQ(out, c.printed) << c.format;
    EXPECT_EQ(untouched[0], 7) << c.format;
    EXPECT_EQ(untouched[1], 7) << c.format;
  }
  // What follows the neutralised conversion still takes its arguments.
  wchar_t out[32];
  EXPECT_EQ(SPrintfW(out, 32, L"%5n%d", 42), 5);
  EXPECT_STREQ(out, L"%5n42");
}

TEST(ResourceStrings, FormatResourceStringCodes) {
  SetResourceStringLoader([](HINSTANCE, UINT id, wchar_t* buffer, int size) -> int {
    if (id != 996) return 0;
    return std::swprintf(buffer, static_cast<size_t>(size), L"%ls", L"%d items in %s");
  });
  wchar_t out[64];
  EXPECT_EQ(FormatResourceString(out, sizeof out, nullptr, 996, 12, L"folder"), kResultOk);
  EXPECT_STREQ(out, L"12 items in folder");
  EXPECT_EQ(FormatResourceString(out, 6 * sizeof(wchar_t), nullptr, 996, 12, L"folder"),
            kResultInsufficientBuffer);
  EXPECT_STREQ(out, L"12 it");
  EXPECT_EQ(FormatResourceString(out, sizeof out, nullptr, 1, 0), kResultInvalidArg);
  EXPECT_EQ(FormatResourceString(out, 0, nullptr, 996, 1, L"x"), kResultInvalidArg);
  SetResourceStringLoader(nullptr);
  EXPECT_EQ(FormatResourceString(out, sizeof out, nullptr, 996, 1, L"x"), kResultInvalidArg);
}

}  // namespace
