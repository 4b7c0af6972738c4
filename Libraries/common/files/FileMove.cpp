#include "common/files/FileMove.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

bool CopyContents(int from, int to) {
  char buffer[65536];
  for (;;) {
    ssize_t got = read(from, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      ssize_t put = write(to, buffer + done, static_cast<size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += put;
    }
  }
}

bool CopyThenDelete(const std::string& source, const std::string& target) {
  int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return false;
  struct stat info {};
  if (fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(from);
    return false;
  }
  // Written beside the target and renamed over it, so the target is either
  // the old file or the complete new one. The temporary name is made new,
  // so no file of the user's is ever taken for it.
  std::string temporary = target + ".~moveXXXXXX";
  int to = mkstemp(temporary.data());
  if (to < 0) {
    close(from);
    return false;
  }
  fcntl(to, F_SETFD, FD_CLOEXEC);
  fchmod(to, info.st_mode & 07777);
  bool ok = CopyContents(from, to) && fsync(to) == 0;
  ok = close(to) == 0 && ok;
  close(from);
  if (ok) {
    struct timespec times[2] = {info.st_atim, info.st_mtim};
    utimensat(AT_FDCWD, temporary.c_str(), times, 0);
    ok = std::rename(temporary.c_str(), target.c_str()) == 0;
  }
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  unlink(source.c_str());
  return true;
}

}  // namespace

bool PathExists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

bool MoveFilePath(const std::string& source, const std::string& target) {
  if (std::rename(source.c_str(), target.c_str()) == 0) return true;
  if (errno != EXDEV) return false;
  return CopyThenDelete(source, target);
}

bool RenameNoReplace(const std::string& source, const std::string& target) {
  // The kernel refuses an existing target in the same step as the rename, so
  // another process cannot slip a file in between a check and the rename.
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the atomic form get the best we can do there.
  if (PathExists(target)) return false;
  return std::rename(source.c_str(), target.c_str()) == 0;
}
