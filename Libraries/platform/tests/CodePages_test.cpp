#include "platform/CodePages.h"

#include "platform/LastError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RoundTrip {
  const char* name;
  std::wstring text;
};

TEST(CodePages, Utf8AndUtf16LERoundTripsKeepEveryCharacter) {
  const std::vector<RoundTrip> cases = {
      {"empty", L""},
      {"ascii", L"Holiday 2016.jpg"},
      {"latin", L"Gr\u00FC\u00DFe \u00E9t\u00E9"},
      {"cjk", L"\u5199\u771F"},
      {"astral", L"smile \U0001F600 end"},
      {"embedded zero", std::wstring(L"a\0b", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToWide(WideToUtf8(c.text)), c.text);
    std::string le = WideToUtf16LE(c.text);
    EXPECT_EQ(Utf16LEToWide(le.data(), le.size()), c.text);
  }
}

TEST(CodePages, Utf16LEBytesAndSurrogates) {
  EXPECT_EQ(WideToUtf16LE(L"A\u00E9"), std::string("A\0\xE9\0", 4));
  EXPECT_EQ(WideToUtf16LE(L"\U0001F600"), std::string("\x3D\xD8\x00\xDE", 4));
  // A lone high surrogate and an odd trailing byte.
  const unsigned char lone[] = {0x00, 0xD8, 0x41, 0x00, 0x42};
  EXPECT_EQ(Utf16LEToWide(lone, sizeof lone), L"\uFFFDA");
}

TEST(CodePages, Utf8EncodingAndInvalidInput) {
  EXPECT_EQ(WideToUtf8(L"\u00E9\u20AC\U0001F600"), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  const std::vector<std::pair<std::string, std::wstring>> invalid = {
      {"\xC0\xAF", L"\uFFFD\uFFFD"},   // overlong
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"a\xE2\x82", L"a\uFFFD\uFFFD"},  // cut short
      {"\xFF", L"\uFFFD"},
  };
  for (const auto& [bytes, expected] : invalid) {
    EXPECT_EQ(Utf8ToWide(bytes), expected);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                  static_cast<int>(bytes.size()), nullptr, 0),
              0);
  }
}

TEST(CodePages, AnsiIsWindows1252) {
  const std::string ansi = "\x80\x93\xE9\x81\xFF";
  const std::wstring wide = L"\u20AC\u201C\u00E9\u0081\u00FF";
  EXPECT_EQ(AnsiToWide(ansi), wide);
  EXPECT_EQ(WideToAnsi(wide), ansi);
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(WideToAnsi(AnsiToWide(all)), all);
  EXPECT_EQ(WideToAnsi(L"\u5199x"), "?x");
}

TEST(CodePages, OemIsCodePage850) {
  wchar_t out[4] = {};
  EXPECT_EQ(MultiByteToWideChar(CP_OEMCP, 0, "\x82\x9C", 2, out, 4), 2);
  EXPECT_EQ(std::wstring(out, 2), L"\u00E9\u00A3");
  char back[4] = {};
  BOOL usedDefault = TRUE;
  EXPECT_EQ(WideCharToMultiByte(CP_OEMCP, 0, L"\u00E9\u20AC", 2, back, 4, nullptr, &usedDefault),
            2);
  EXPECT_EQ(std::string(back, 2), "\x82?");
  EXPECT_EQ(usedDefault, TRUE);
}

TEST(CodePages, SizesTerminatorAndShortBuffers) {
  // -1 counts the terminator; size 0 asks for the needed size.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, nullptr, 0), 3);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00E9", -1, nullptr, 0, nullptr, nullptr), 3);
  wchar_t small[2];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, small, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  char narrow[8];
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"abc", -1, narrow, 8, nullptr, nullptr), 4);
  EXPECT_STREQ(narrow, "abc");
  // Unknown code page, null source, and a default character with UTF-8.
  EXPECT_EQ(MultiByteToWideChar(437, 0, "a", 1, nullptr, 0), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, 1, nullptr, 0), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"a", 1, narrow, 8, "?", nullptr), 0);
}

}  // namespace
