#include "common/text/WindowsFormat.h"

#include <cwchar>
#include <vector>

namespace {

bool IsFlagOrWidth(wchar_t c) {
  return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0' || c == L'.' ||
         c == L'*' || (c >= L'1' && c <= L'9');
}

bool IsLengthModifier(wchar_t c) {
  return c == L'h' || c == L'l' || c == L'L' || c == L'q' || c == L'j' || c == L'z' ||
         c == L't' || c == L'w';
}

// Whether the conversion starting at p (after its flags and width) is "%n"
// under any size prefix: "%ln", "%hhn", "%I64n" and the like.
bool IsCountConversion(const wchar_t* p) {
  if (p[0] == L'I') {
    ++p;
    if ((p[0] == L'6' && p[1] == L'4') || (p[0] == L'3' && p[1] == L'2')) p += 2;
  }
  while (IsLengthModifier(*p)) ++p;
  return *p == L'n';
}

}  // namespace

std::wstring TranslateWideFormat(const wchar_t* format) {
  std::wstring out;
  if (format == nullptr) return out;
  for (const wchar_t* p = format; *p != L'\0';) {
    if (*p != L'%') {
      out += *p++;
      continue;
    }
    const wchar_t* specStart = p;
    const std::size_t specOut = out.size();
    out += *p++;
    if (*p == L'%') {
      out += *p++;
      continue;
    }
    while (*p != L'\0' && IsFlagOrWidth(*p)) out += *p++;
    if (IsCountConversion(p)) {
      // Writing through an argument pointer is never wanted from a format
      // string that may come from a resource file: the whole conversion,
      // flags and size prefix included, is printed as plain text.
      const wchar_t* end = std::wcschr(p, L'n') + 1;
      out.resize(specOut);
      out += L"%%";
      out.append(specStart + 1, end);
      p = end;
      continue;
    }
    // Size prefixes.
    bool narrow = false;
    bool wide = false;
    if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
      out += L"ll";
      p += 3;
    } else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') {
      p += 3;
    } else if (p[0] == L'I') {
      out += L'z';
      ++p;
    } else if (p[0] == L'h' && (p[1] == L's' || p[1] == L'c' || p[1] == L'S' || p[1] == L'C')) {
      narrow = true;
      ++p;
    } else if ((p[0] == L'l' || p[0] == L'w') &&
               (p[1] == L's' || p[1] == L'c' || p[1] == L'S' || p[1] == L'C')) {
      wide = true;
      ++p;
    }
    switch (*p) {
      case L's':
      case L'c':
        if (!narrow) out += L'l';
        out += *p++;
        break;
      case L'S':
      case L'C':
        if (wide) out += L'l';
        out += *p == L'S' ? L's' : L'c';
        ++p;
        break;
      default:
        break;
    }
  }
  return out;
}

int VSPrintfW(wchar_t* buffer, std::size_t capacity, const wchar_t* format, va_list arguments) {
  if (buffer == nullptr || capacity == 0) return -1;
  buffer[0] = L'\0';
  if (format == nullptr) return -1;
  std::wstring translated = TranslateWideFormat(format);
  va_list copy;
  va_copy(copy, arguments);
  int written = std::vswprintf(buffer, capacity, translated.c_str(), copy);
  va_end(copy);
  if (written >= 0) return written;
  // vswprintf answers -1 both for a cut text and a bad format; format into a
  // large scratch buffer to keep what fits.
  std::vector<wchar_t> scratch(capacity + 4096);
  va_copy(copy, arguments);
  int full = std::vswprintf(scratch.data(), scratch.size(), translated.c_str(), copy);
  va_end(copy);
  if (full < 0) {
    scratch[scratch.size() - 1] = L'\0';
  }
  std::size_t keep = std::wcslen(scratch.data());
  if (keep >= capacity) keep = capacity - 1;
  std::wmemcpy(buffer, scratch.data(), keep);
  buffer[keep] = L'\0';
  return -1;
}

int SPrintfW(wchar_t* buffer, std::size_t capacity, const wchar_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  int result = VSPrintfW(buffer, capacity, format, arguments);
  va_end(arguments);
  return result;
}
