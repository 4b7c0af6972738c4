#include "tableengine/FileLocks.h"

#include <fcntl.h>

#include <cerrno>

namespace tableengine {
namespace {

LockResult SetLock(int fd, int command, short type, off_t start, off_t length) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
  lock.l_pid = 0;  // required for open-file-description locks
  for (;;) {
    if (fcntl(fd, command, &lock) == 0) return LockResult::Taken;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return LockResult::Busy;
    return LockResult::Failed;
  }
}

}  // namespace

LockResult TryLock(int fd, bool exclusive, off_t start, off_t length) {
  return SetLock(fd, F_OFD_SETLK, exclusive ? F_WRLCK : F_RDLCK, start, length);
}

LockResult WaitLock(int fd, bool exclusive, off_t start, off_t length) {
  return SetLock(fd, F_OFD_SETLKW, exclusive ? F_WRLCK : F_RDLCK, start, length);
}

bool IsLockedByOthers(int fd, off_t start, off_t length) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
  if (fcntl(fd, F_OFD_GETLK, &lock) != 0) return true;
  return lock.l_type != F_UNLCK;
}

void ReleaseLock(int fd, off_t start, off_t length) {
  SetLock(fd, F_OFD_SETLK, F_UNLCK, start, length);
}

}  // namespace tableengine
