#include "tableengine/File4.h"

#include "tableengine/Code4.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/FileIo.h"
#include "tableengine/FileLocks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tableengine {

File4::~File4() {
  Close();
}

int File4::Open(Code4& code, const std::string& path) {
  Close();
  m_code = &code;
  m_path = path;
  m_fd = open(path.c_str(), (code.readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (m_fd < 0) return code.OpenError(r4noOpen, path, errno);
  // The same sharing byte as a table open, so that an exclusive holder keeps
  // this open out and the other way round.
  const LockResult share = TryLock(m_fd, code.accessMode == kOpenDenyRW, kShareLock, 1);
  if (share != LockResult::Taken) {
    close(m_fd);
    m_fd = -1;
    return code.OpenError(share == LockResult::Busy ? r4noOpen : e4lock, path, errno);
  }
  return r4success;
}

int File4::Close() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
  return r4success;
}

long File4::Read(std::uint64_t offset, void* buffer, std::size_t size) {
  if (m_fd < 0) return e4parm;
  const std::uint64_t length = FileSize(m_fd);
  if (offset >= length) return 0;
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(size, length - offset));
  if (!ReadAll(m_fd, buffer, count, offset)) return m_code->Error(e4read, m_path, errno);
  return static_cast<long>(count);
}

int File4::Write(std::uint64_t offset, const void* buffer, std::size_t size) {
  if (m_fd < 0) return e4parm;
  if (!WriteAll(m_fd, buffer, size, offset)) return m_code->Error(e4write, m_path, errno);
  return r4success;
}

std::uint64_t File4::Length() const {
  return m_fd < 0 ? 0 : FileSize(m_fd);
}

int File4::SetLength(std::uint64_t length) {
  if (m_fd < 0) return e4parm;
  if (!SetFileSize(m_fd, length)) return m_code->Error(e4write, m_path, errno);
  return r4success;
}

}  // namespace tableengine
