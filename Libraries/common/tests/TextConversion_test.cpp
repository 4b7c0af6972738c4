#include "common/text/TextConversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(TextConversion, AllocatingFormsReturnSizeWithTerminator) {
  char* utf8 = nullptr;
  EXPECT_EQ(WideToUtf8(L"", &utf8, -1), 1);
  std::unique_ptr<char[]> ownUtf8(utf8);
  ASSERT_NE(utf8, nullptr);
  EXPECT_EQ(utf8[0], '\0');

  char* euro = nullptr;
  EXPECT_EQ(WideToUtf8(L"\u20AC1", &euro, -1), 5);
  std::unique_ptr<char[]> ownEuro(euro);
  EXPECT_STREQ(euro, "\xE2\x82\xAC" "1");

  wchar_t* wide = nullptr;
  EXPECT_EQ(Utf8ToWide("\xC3\xA9t\xC3\xA9", &wide, -1), 4);
  std::unique_ptr<wchar_t[]> ownWide(wide);
  EXPECT_STREQ(wide, L"\u00E9t\u00E9");
}

TEST(TextConversion, CallerBuffersAreCheckedAgainstTheirSize) {
  char buffer[4];
  char* out = buffer;
  EXPECT_EQ(WideToUtf8(L"abc", &out, 4), 4);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(WideToUtf8(L"abcd", &out, 4), 0);
  char* none = nullptr;
  EXPECT_EQ(WideToUtf8(L"a", &none, 4), 0);
  EXPECT_EQ(WideToUtf8(nullptr, &out, 4), 0);

  wchar_t wide[2];
  wchar_t* wideOut = wide;
  EXPECT_EQ(Utf8ToWide("\xC3\xA9", &wideOut, 2), 2);
  EXPECT_EQ(Utf8ToWide("ab", &wideOut, 2), 0);
}

TEST(TextConversion, DupStringCopiesAndTurnsNullIntoEmpty) {
  std::unique_ptr<wchar_t[]> copy(DupString(L"name \u00E9"));
  EXPECT_STREQ(copy.get(), L"name \u00E9");
  std::unique_ptr<wchar_t[]> empty(DupString(nullptr));
  EXPECT_STREQ(empty.get(), L"");
  std::unique_ptr<char[]> narrow(DupStringA("abc"));
  EXPECT_STREQ(narrow.get(), "abc");
  std::unique_ptr<char[]> narrowEmpty(DupStringA(nullptr));
  EXPECT_STREQ(narrowEmpty.get(), "");
}

}  // namespace
