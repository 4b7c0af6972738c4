#include "platform/CodePages.h"

#include "platform/LastError.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;
constexpr DWORD kErrorNoUnicodeTranslation = 1113;

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

bool IsCharacter(char32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// A single-byte code page as a table of 256 characters, with the reverse map
// for encoding. Built from iconv once; bytes iconv leaves undefined map to the
// code point of the same number, as the ANSI code page does for 0x81, 0x8D,
// 0x8F, 0x90 and 0x9D.
struct SingleByteCodePage {
  std::array<char32_t, 256> toWide{};
  std::unordered_map<char32_t, unsigned char> fromWide;

  explicit SingleByteCodePage(const char* iconvName) {
    iconv_t cd = iconv_open("UTF-32LE", iconvName);
    for (int b = 0; b < 256; ++b) {
      char32_t decoded = static_cast<char32_t>(b);
      if (cd != reinterpret_cast<iconv_t>(-1)) {
        char in = static_cast<char>(b);
        unsigned char out[8] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
            sizeof out - outLeft == 4) {
          decoded = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) |
                                          (static_cast<uint32_t>(out[3]) << 24));
        }
      }
      toWide[b] = decoded;
      fromWide.emplace(decoded, static_cast<unsigned char>(b));
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

const SingleByteCodePage* SingleByteFor(UINT codePage) {
  if (codePage == CP_ACP || codePage == CP_WINDOWS1252) {
    static const SingleByteCodePage ansi("CP1252");
    return &ansi;
  }
  if (codePage == CP_OEMCP || codePage == CP_OEM850) {
    static const SingleByteCodePage oem("CP850");
    return &oem;
  }
  return nullptr;
}

bool IsKnownCodePage(UINT codePage) {
  return codePage == CP_UTF8 || SingleByteFor(codePage) != nullptr;
}

// Decodes UTF-8; an invalid byte becomes one replacement character (or stops
// the decoding with failure when strict).
bool DecodeUtf8(const unsigned char* s, size_t n, bool strict, std::wstring& out) {
  size_t i = 0;
  while (i < n) {
    unsigned char b = s[i];
    if (b < 0x80) {
      out.push_back(static_cast<wchar_t>(b));
      ++i;
      continue;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (b >= 0xC2 && b <= 0xDF) { extra = 1; c = b & 0x1F; minimum = 0x80; }
    else if (b >= 0xE0 && b <= 0xEF) { extra = 2; c = b & 0x0F; minimum = 0x800; }
    else if (b >= 0xF0 && b <= 0xF4) { extra = 3; c = b & 0x07; minimum = 0x10000; }
    bool ok = extra > 0 && i + static_cast<size_t>(extra) < n;
    if (ok) {
      for (int k = 1; k <= extra; ++k) {
        unsigned char cont = s[i + k];
        if ((cont & 0xC0) != 0x80) { ok = false; break; }
        c = (c << 6) | (cont & 0x3F);
      }
    }
    if (ok && (c < minimum || !IsCharacter(c))) ok = false;
    if (!ok) {
      if (strict) return false;
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(static_cast<wchar_t>(c));
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// Encodes to UTF-8; a code point that is not a character becomes U+FFFD (or
// fails when strict).
bool EncodeUtf8(const wchar_t* s, size_t n, bool strict, std::string& out) {
  for (size_t i = 0; i < n; ++i) {
    char32_t c = static_cast<char32_t>(s[i]);
    if (!IsCharacter(c)) {
      if (strict) return false;
      c = kReplacement;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return true;
}

void DecodeSingleByte(const SingleByteCodePage& page, const unsigned char* s, size_t n,
                      std::wstring& out) {
  for (size_t i = 0; i < n; ++i) out.push_back(static_cast<wchar_t>(page.toWide[s[i]]));
}

// Returns false when a character had no byte and strict is set.
bool EncodeSingleByte(const SingleByteCodePage& page, const wchar_t* s, size_t n,
                      char defaultChar, bool strict, std::string& out, bool& usedDefault) {
  for (size_t i = 0; i < n; ++i) {
    auto found = page.fromWide.find(static_cast<char32_t>(s[i]));
    if (found == page.fromWide.end()) {
      if (strict) return false;
      usedDefault = true;
      out.push_back(defaultChar);
    } else {
      out.push_back(static_cast<char>(found->second));
    }
  }
  return true;
}

}  // namespace

bool IsUnicodeText(std::wstring_view text)
{
    for (wchar_t c : text) {
        if (!IsCharacter(static_cast<char32_t>(c)))
            return false;
    }
    return true;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcLength,
                        wchar_t* dst, int dstSize) {
  if (!IsKnownCodePage(codePage) || src == nullptr || srcLength == 0 || srcLength < -1 ||
      dstSize < 0 || (dstSize > 0 && dst == nullptr)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  size_t length = srcLength == -1 ? std::strlen(src) + 1 : static_cast<size_t>(srcLength);
  const auto* bytes = reinterpret_cast<const unsigned char*>(src);
  std::wstring wide;
  if (codePage == CP_UTF8) {
    if (!DecodeUtf8(bytes, length, (flags & MB_ERR_INVALID_CHARS) != 0, wide)) {
      return Fail(kErrorNoUnicodeTranslation);
    }
  } else {
    DecodeSingleByte(*SingleByteFor(codePage), bytes, length, wide);
  }
  if (wide.size() > static_cast<size_t>(INT32_MAX)) return Fail(ERROR_INVALID_PARAMETER);
  int needed = static_cast<int>(wide.size());
  if (dstSize == 0) return needed;
  if (needed > dstSize) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(dst, wide.data(), wide.size() * sizeof(wchar_t));
  return needed;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, const wchar_t* src, int srcLength,
                        char* dst, int dstSize, const char* defaultChar, BOOL* usedDefault) {
  if (usedDefault != nullptr) *usedDefault = FALSE;
  if (!IsKnownCodePage(codePage) || src == nullptr || srcLength == 0 || srcLength < -1 ||
      dstSize < 0 || (dstSize > 0 && dst == nullptr)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  if (codePage == CP_UTF8 && (defaultChar != nullptr || usedDefault != nullptr)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  size_t length = srcLength == -1 ? std::wcslen(src) + 1 : static_cast<size_t>(srcLength);
  bool strict = (flags & WC_ERR_INVALID_CHARS) != 0;
  std::string narrow;
  if (codePage == CP_UTF8) {
    if (!EncodeUtf8(src, length, strict, narrow)) return Fail(kErrorNoUnicodeTranslation);
  } else {
    bool replaced = false;
    char fallback = defaultChar != nullptr ? *defaultChar : '?';
    if (!EncodeSingleByte(*SingleByteFor(codePage), src, length, fallback, strict, narrow,
                          replaced)) {
      return Fail(kErrorNoUnicodeTranslation);
    }
    if (usedDefault != nullptr) *usedDefault = replaced ? TRUE : FALSE;
  }
  if (narrow.size() > static_cast<size_t>(INT32_MAX)) return Fail(ERROR_INVALID_PARAMETER);
  int needed = static_cast<int>(narrow.size());
  if (dstSize == 0) return needed;
  if (needed > dstSize) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(dst, narrow.data(), narrow.size());
  return needed;
}

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  DecodeUtf8(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), false, out);
  return out;
}

std::string WideToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  EncodeUtf8(text.data(), text.size(), false, out);
  return out;
}

std::wstring AnsiToWide(std::string_view ansi) {
  std::wstring out;
  out.reserve(ansi.size());
  DecodeSingleByte(*SingleByteFor(CP_ACP), reinterpret_cast<const unsigned char*>(ansi.data()),
                   ansi.size(), out);
  return out;
}

std::string WideToAnsi(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  bool replaced = false;
  EncodeSingleByte(*SingleByteFor(CP_ACP), text.data(), text.size(), '?', false, out, replaced);
  return out;
}

std::u16string WideToUtf16(std::wstring_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t w : text) {
    char32_t c = static_cast<char32_t>(w);
    if (!IsCharacter(c)) c = kReplacement;
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::wstring Utf16ToWide(std::u16string_view units) {
  std::wstring out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                   (static_cast<char32_t>(units[i + 1]) - 0xDC00);
      out.push_back(static_cast<wchar_t>(c));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out.push_back(kReplacement);
    } else {
      out.push_back(static_cast<wchar_t>(u));
    }
  }
  return out;
}

std::string WideToUtf16LE(std::wstring_view text) {
  std::u16string units = WideToUtf16(text);
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t u : units) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

std::wstring Utf16LEToWide(const void* data, std::size_t byteCount) {
  if (data == nullptr) return {};
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::u16string units;
  units.reserve(byteCount / 2);
  for (size_t i = 0; i + 1 < byteCount; i += 2) {
    units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  }
  return Utf16ToWide(units);
}
