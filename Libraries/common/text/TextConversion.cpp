#include "common/text/TextConversion.h"

#include <cstring>
#include <cwchar>
#include <new>

int WideToUtf8(const wchar_t* text, char** buffer, int size) {
  if (text == nullptr || buffer == nullptr) return 0;
  if (size == -1) {
    *buffer = nullptr;
    int needed = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return 0;
    char* allocated = new (std::nothrow) char[static_cast<size_t>(needed)];
    if (allocated == nullptr) return 0;
    int written = WideCharToMultiByte(CP_UTF8, 0, text, -1, allocated, needed, nullptr, nullptr);
    if (written <= 0) {
      delete[] allocated;
      return 0;
    }
    *buffer = allocated;
    return written;
  }
  if (*buffer == nullptr || size <= 0) return 0;
  return WideCharToMultiByte(CP_UTF8, 0, text, -1, *buffer, size, nullptr, nullptr);
}

int Utf8ToWide(const char* text, wchar_t** buffer, int size) {
  if (text == nullptr || buffer == nullptr) return 0;
  if (size == -1) {
    *buffer = nullptr;
    int needed = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (needed <= 0) return 0;
    wchar_t* allocated = new (std::nothrow) wchar_t[static_cast<size_t>(needed)];
    if (allocated == nullptr) return 0;
    int written = MultiByteToWideChar(CP_UTF8, 0, text, -1, allocated, needed);
    if (written <= 0) {
      delete[] allocated;
      return 0;
    }
    *buffer = allocated;
    return written;
  }
  if (*buffer == nullptr || size <= 0) return 0;
  return MultiByteToWideChar(CP_UTF8, 0, text, -1, *buffer, size);
}

wchar_t* DupString(const wchar_t* text) {
  if (text == nullptr) text = L"";
  size_t length = std::wcslen(text);
  wchar_t* copy = new (std::nothrow) wchar_t[length + 1];
  if (copy != nullptr) std::wmemcpy(copy, text, length + 1);
  return copy;
}

char* DupStringA(const char* text) {
  if (text == nullptr) text = "";
  size_t length = std::strlen(text);
  char* copy = new (std::nothrow) char[length + 1];
  if (copy != nullptr) std::memcpy(copy, text, length + 1);
  return copy;
}
