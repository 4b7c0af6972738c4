#include "common/paths/DirectoryTree.h"

#include "platform/CodePages.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxPrefixBytes = 259;

std::atomic<FolderErrorReporter> g_reporter{nullptr};

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// The walk shared by the wide and narrow forms. maxPrefix limits the length
// of each prefix (0: no limit).
bool CreateTree(const std::string& path, size_t maxPrefix, int& error) {
  error = 0;
  std::string built;
  bool absolute = !path.empty() && path[0] == '/';
  for (const std::string& part : Components(path)) {
    if (!built.empty() || absolute) built += '/';
    built += part;
    if (maxPrefix != 0 && built.size() > maxPrefix) {
      error = ENAMETOOLONG;
      return false;
    }
    if (!Exists(built) && mkdir(built.c_str(), 0777) != 0 && errno != EEXIST) {
      error = errno;
      return false;
    }
  }
  return true;
}

void Report(int error) {
  FolderErrorReporter reporter = g_reporter.load();
  if (reporter != nullptr) reporter(L"New Folder Failed", error);
}

bool DeleteTree(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return false;
  std::vector<std::pair<std::string, bool>> entries;
  while (dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    std::string child = folder + "/" + entry->d_name;
    struct stat info {};
    bool isFolder = lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    entries.emplace_back(child, isFolder);
  }
  closedir(dir);
  for (const auto& [child, isFolder] : entries) {
    if (isFolder) {
      DeleteTree(child);
    } else {
      unlink(child.c_str());
    }
  }
  return rmdir(folder.c_str()) == 0;
}

}  // namespace

int CreateDirectoryTree(const wchar_t* path) {
  if (path == nullptr) return 0;
  int error = 0;
  return CreateTree(WideToUtf8(path), 0, error) ? 1 : 0;
}

BOOL CreateFolderPathA(const char* path) {
  if (path == nullptr) return FALSE;
  int error = 0;
  return CreateTree(path, kMaxPrefixBytes, error) ? TRUE : FALSE;
}

BOOL CreatePathFolders(const wchar_t* path) {
  if (path == nullptr) return FALSE;
  std::wstring wide(path);
  if (wide.size() > 259) return FALSE;
  while (wide.size() > 1 && wide.back() == L'/') wide.pop_back();
  std::string whole = WideToUtf8(wide);
  for (size_t slash = whole.find('/', 1); slash != std::string::npos;
       slash = whole.find('/', slash + 1)) {
    mkdir(whole.substr(0, slash).c_str(), 0777);
  }
  return mkdir(whole.c_str(), 0777) == 0 ? TRUE : FALSE;
}

BOOL CreateFolderWithMessage(const wchar_t* path, BOOL quiet) {
  if (path == nullptr) return FALSE;
  int error = 0;
  if (CreateTree(WideToUtf8(path), 0, error)) return TRUE;
  if (!quiet) Report(error);
  return FALSE;
}

BOOL CreateFolderWithMessageA(const char* path, BOOL quiet) {
  if (path == nullptr) return FALSE;
  int error = 0;
  if (CreateTree(path, kMaxPrefixBytes, error)) return TRUE;
  if (!quiet) Report(error);
  return FALSE;
}

BOOL CreateDirectoryTreeA(const char* path, BOOL quiet) {
  return CreateFolderWithMessageA(path, quiet);
}

void SetFolderErrorReporter(FolderErrorReporter reporter) {
  g_reporter.store(reporter);
}

BOOL DeleteFolderTree(const wchar_t* folder) {
  if (folder == nullptr) return FALSE;
  std::string path = WideToUtf8(folder);
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return TRUE;
  if (!S_ISDIR(info.st_mode)) return FALSE;
  return DeleteTree(path) ? TRUE : FALSE;
}
