#include "common/files/UniqueFileName.h"

#include "common/paths/PathHelpers.h"
#include "platform/CodePages.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

bool ExistsWide(const std::wstring& path) {
  struct stat info {};
  return lstat(WideToUtf8(path).c_str(), &info) == 0;
}

std::vector<std::wstring> ListFolder(const std::wstring& folder) {
  std::vector<std::wstring> names;
  DIR* dir = opendir(folder.empty() ? "." : WideToUtf8(folder).c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) names.push_back(Utf8ToWide(entry->d_name));
  closedir(dir);
  return names;
}

bool AnyStartsWith(const std::vector<std::wstring>& names, const std::wstring& prefix) {
  for (const std::wstring& name : names) {
    if (name.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

// The next name in the sequence for name (see the header).
std::wstring NextName(const std::wstring& name, wchar_t separator) {
  size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos) dot = name.size();
  std::wstring extension = name.substr(dot);
  size_t writeAt = dot;
  unsigned long long n = 1;
  if (dot > 0) {
    size_t reached = dot - 1;
    while (reached > 0 && name[reached] >= L'0' && name[reached] <= L'9') --reached;
    if (name[reached] == separator) {
      n = 0;
      for (size_t i = reached + 1; i < dot; ++i) {
        // Saturates far beyond any count of files a folder can hold.
        if (n < 1000000000000ULL) n = n * 10 + static_cast<unsigned>(name[i] - L'0');
      }
      writeAt = reached;
    }
  }
  return name.substr(0, writeAt) + separator + std::to_wstring(n + 1) + extension;
}

}  // namespace

BOOL MakeUniqueFileName(const wchar_t* path, wchar_t* out, wchar_t separator, BOOL prefixMode) {
  if (path == nullptr || out == nullptr) return FALSE;
  if (separator == L'\0') separator = L'_';
  std::wstring candidate(path);
  size_t nameStart = candidate.rfind(kPathSeparator);
  nameStart = nameStart == std::wstring::npos ? 0 : nameStart + 1;
  std::wstring folder = candidate.substr(0, nameStart);
  std::wstring name = candidate.substr(nameStart);
  std::vector<std::wstring> names;
  if (prefixMode) names = ListFolder(folder);
  auto isFree = [&](const std::wstring& candidateName) {
    if (prefixMode) return !AnyStartsWith(names, candidateName);
    return !ExistsWide(folder + candidateName);
  };
  while (!isFree(name)) {
    name = NextName(name, separator);
    if (folder.size() + name.size() >= static_cast<size_t>(kMaxPathChars)) return FALSE;
  }
  candidate = folder + name;
  if (candidate.size() >= static_cast<size_t>(kMaxPathChars)) return FALSE;
  std::wmemcpy(out, candidate.c_str(), candidate.size() + 1);
  return TRUE;
}
