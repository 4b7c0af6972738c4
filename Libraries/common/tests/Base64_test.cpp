#include "common/text/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Encode(const std::string& bytes) {
  std::string out(Base64EncodedLength(static_cast<DWORD>(bytes.size())), '#');
  EXPECT_EQ(Base64Encode(out.data(), reinterpret_cast<const BYTE*>(bytes.data()),
                         static_cast<DWORD>(bytes.size())),
            kResultOk);
  return out;
}

TEST(Base64, EncodesKnownVectors) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},     {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
      {std::string("\xFB\xFF\x00", 3), "+/8A"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Encode(bytes), text);
    if (text.empty()) continue;
    std::vector<BYTE> out(bytes.size() + 3);
    DWORD length = 99;
    EXPECT_EQ(Base64Decode(out.data(), static_cast<DWORD>(out.size()), &length, text.data(),
                           static_cast<DWORD>(text.size())),
              kResultOk);
    EXPECT_EQ(std::string(out.begin(), out.begin() + length), bytes) << text;
  }
}

TEST(Base64, DecodeStopsAfterAShortGroup) {
  BYTE out[16];
  DWORD length = 0;
  const char text[] = "QQ==Zm9v";
  EXPECT_EQ(Base64Decode(out, sizeof out, &length, text, 8), kResultOk);
  EXPECT_EQ(length, 1u);
  EXPECT_EQ(out[0], 'A');
}

TEST(Base64, DecodeErrors) {
  BYTE out[16];
  DWORD length = 0;
  struct Case {
    const char* text;
    HRESULT expected;
  };
  const Case cases[] = {
      {"Zm9*", kResultUnexpected},  // outside the alphabet
      {"Z===", kResultUnexpected},  // a group of one character
      {"Zm9vY", kResultUnexpected},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Decode(out, sizeof out, &length, c.text,
                           static_cast<DWORD>(std::char_traits<char>::length(c.text))),
              c.expected)
        << c.text;
  }
  EXPECT_EQ(Base64Decode(out, sizeof out, &length, "Zm9v", 0), kResultPointer);
  EXPECT_EQ(Base64Decode(nullptr, 4, &length, "Zm9v", 4), kResultPointer);
  EXPECT_EQ(Base64Decode(out, sizeof out, nullptr, "Zm9v", 4), kResultPointer);
  EXPECT_EQ(Base64Encode(nullptr, out, 1), kResultPointer);
}

TEST(Base64, DecodeNeverWritesPastTheCapacity) {
  BYTE out[8];
  std::fill(std::begin(out), std::end(out), BYTE{0xEE});
  DWORD length = 0;
  // "foobar" needs 6 bytes; give it 4.
  EXPECT_EQ(Base64Decode(out, 4, &length, "Zm9vYmFy", 8), kResultInsufficientBuffer);
  EXPECT_EQ(out[4], 0xEE);
  EXPECT_EQ(Base64Decode(out, 3, &length, "Zm9vYg==", 8), kResultInsufficientBuffer);
  EXPECT_EQ(out[3], 0xEE);
  EXPECT_EQ(Base64Decode(out, 6, &length, "Zm9vYmFy", 8), kResultOk);
  EXPECT_EQ(length, 6u);
}

}  // namespace
