#include "common/files/FileInfo.h"

#include "common/paths/PathHelpers.h"
#include "platform/CodePages.h"
#include "platform/UserFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Names under /dev/disk/by-label escape bytes as \xHH.
bool IsHexEscape(const std::string& name, size_t i) {
  return i + 3 < name.size() && name[i] == '\\' && name[i + 1] == 'x' &&
         std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
         std::isxdigit(static_cast<unsigned char>(name[i + 3]));
}

std::string UnescapeDeviceName(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (IsHexEscape(name, i)) {
      out.push_back(static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16)));
      i += 3;
    } else {
      out.push_back(name[i]);
    }
  }
  return out;
}

bool CopyWide(const std::wstring& text, wchar_t* out, size_t capacity) {
  if (text.size() >= capacity) return false;
  std::wmemcpy(out, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace

BOOL GetFileTimeAndSize(const wchar_t* path, FILETIME* lastWrite, ULONGLONG* size) {
  if (path == nullptr) return FALSE;
  // Non-blocking, so that a named pipe answers at once instead of waiting
  // for a writer.
  int fd = open(WideToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FALSE;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0;
  close(fd);
  if (!ok) return FALSE;
  if (lastWrite != nullptr) *lastWrite = TimespecToFileTime(info.st_mtim);
  if (size != nullptr) *size = static_cast<ULONGLONG>(info.st_size);
  return TRUE;
}

BOOL GetVolumeLabel(const wchar_t* root, wchar_t* out) {
  if (root == nullptr || out == nullptr) return FALSE;
  out[0] = L'\0';
  struct stat volume {};
  if (stat(WideToUtf8(root).c_str(), &volume) != 0) return FALSE;
  const char* labels = "/dev/disk/by-label";
  DIR* dir = opendir(labels);
  if (dir == nullptr) return FALSE;
  BOOL found = FALSE;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    struct stat device {};
    std::string link = std::string(labels) + "/" + entry->d_name;
    if (stat(link.c_str(), &device) == 0 && S_ISBLK(device.st_mode) &&
        device.st_rdev == volume.st_dev) {
      std::wstring label = Utf8ToWide(UnescapeDeviceName(entry->d_name));
      if (label.size() > 11) label.resize(11);
      found = CopyWide(label, out, 12) ? TRUE : FALSE;
      break;
    }
  }
  closedir(dir);
  return found;
}

BOOL GetDiskSpace(const wchar_t* path, ULONGLONG* freeToCaller, ULONGLONG* total) {
  if (path == nullptr || path[0] == L'\0') return FALSE;
  std::string place = WideToUtf8(path);
  struct statvfs info {};
  // Walk up to the nearest existing folder, as the path may not exist yet.
  while (statvfs(place.c_str(), &info) != 0) {
    if (place == "/" || place == ".") return FALSE;
    size_t slash = place.find_last_of('/');
    place = slash == std::string::npos ? "." : slash == 0 ? "/" : place.substr(0, slash);
  }
  if (freeToCaller != nullptr) {
    *freeToCaller = static_cast<ULONGLONG>(info.f_bavail) * info.f_frsize;
  }
  if (total != nullptr) *total = static_cast<ULONGLONG>(info.f_blocks) * info.f_frsize;
  return TRUE;
}

BOOL IsFolderWritable(const wchar_t* folder) {
  if (folder == nullptr) return FALSE;
  std::string pattern = WideToUtf8(folder);
  if (pattern.empty()) pattern = ".";
  pattern += "/zvkXXXXXX";
  int fd = mkstemp(pattern.data());
  if (fd < 0) return FALSE;
  close(fd);
  unlink(pattern.c_str());
  return TRUE;
}

BOOL CreateTempFileName(wchar_t* out, const wchar_t* prefix) {
  if (out == nullptr) return FALSE;
  out[0] = L'\0';
  std::string folder = zvk::platform::RuntimeFolder().string();
  if (folder.empty()) return FALSE;
  std::string pattern = folder + "/" + WideToUtf8(prefix != nullptr ? prefix : L"") + "XXXXXX";
  int fd = mkstemp(pattern.data());
  if (fd < 0) return FALSE;
  close(fd);
  if (!CopyWide(Utf8ToWide(pattern), out, kMaxPathChars)) {
    unlink(pattern.c_str());
    return FALSE;
  }
  return TRUE;
}
