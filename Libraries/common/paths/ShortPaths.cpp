#include "common/paths/ShortPaths.h"

#include "common/paths/PathHelpers.h"
#include "platform/CodePages.h"

#include <cstring>
#include <cwchar>
#include <new>
#include <string>

BOOL ExpandShortPathName(const wchar_t* path, wchar_t* out) {
  if (path == nullptr || out == nullptr) return FALSE;
  size_t length = std::wcslen(path);
  if (length >= static_cast<size_t>(kMaxPathChars)) return FALSE;
  std::wmemmove(out, path, length + 1);
  return TRUE;
}

char* GetShortOrLongPath(const wchar_t* path) {
  if (path == nullptr) return nullptr;
  std::string narrow = WideToUtf8(path);
  char* copy = new (std::nothrow) char[narrow.size() + 1];
  if (copy != nullptr) std::memcpy(copy, narrow.c_str(), narrow.size() + 1);
  return copy;
}
