#include "tableengine/Code4.h"

#include "platform/UserFolders.h"
#include "tableengine/ChangeToken.h"
#include "tableengine/Data4.h"
#include "tableengine/DbfHeader.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/FileIo.h"
#include "tableengine/FileLocks.h"
#include "tableengine/Index4.h"
#include "tableengine/MemoFile.h"
#include "tableengine/TablePaths.h"
#include "tableengine/expr/Expr4.h"
#include "tableengine/expr/ExprFunctions.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <cstdio>
#include <thread>

namespace tableengine {
namespace {

constexpr int kTemporaryAttempts = 10;

// Writes the files of a new table; the ".dbf" is created with flags.
int WriteNewTable(const std::string& dataPath, int createFlags, const DbfHeader& header, std::uint32_t blockSize) {
  int fd = open(dataPath.c_str(), O_RDWR | O_CLOEXEC | createFlags, 0644);
  if (fd < 0) return errno == EEXIST ? r4noOpen : e4create;
  std::vector<std::uint8_t> bytes = EncodeDbfHeader(header);
  bytes.push_back(0x1A);
  const bool written = WriteAll(fd, bytes.data(), bytes.size(), 0);
  close(fd);
  if (!written) {
    unlink(dataPath.c_str());
    return e4write;
  }
  if (header.HasMemo()) {
    if (int rc = MemoFile::Create(MemoPathFor(dataPath), blockSize); rc != r4success) {
      unlink(dataPath.c_str());
      return rc;
    }
  }
  return r4success;
}

// The empty production index of a new table; on failure the table's files go.
int WriteNewIndex(const std::string& dataPath, const DbfHeader& header, const Tag4InfoList& tags) {
  const std::string indexPath = IndexPathFor(dataPath);
  Index4 index;
  int rc = index.Create(indexPath, header, tags);
  if (rc == r4success) rc = index.Save();
  if (rc != r4success) {
    index.Close();
    unlink(indexPath.c_str());
    unlink(dataPath.c_str());
    unlink(MemoPathFor(dataPath).c_str());
  }
  return rc;
}

std::string TemporaryName() {
  char name[32];
  std::snprintf(name, sizeof name, "tmp%08llx", static_cast<unsigned long long>(NewChangeToken() * 0x9E3779B97F4A7C15ull >> 32));
  return name;
}

}  // namespace

Code4::Code4() {
  // Ten connections of about forty tables hold some 1,200 descriptors.
  static std::once_flag s_raised;
  std::call_once(s_raised, [] { RaiseOpenFileLimit(); });
}

Code4::~Code4() {
  CloseAll();
}

Data4* Code4::Adopt(std::unique_ptr<Data4> table) {
  m_tables.push_back(std::move(table));
  return m_tables.back().get();
}

Data4* Code4::Open(const std::string& path) {
  const std::string dataPath = DataPathFor(path);
  std::unique_ptr<Data4> table(new Data4(*this));
  if (table->OpenFiles(dataPath) != r4success) return nullptr;
  return Adopt(std::move(table));
}

Data4* Code4::Create(const std::string& path, const Field4InfoList& fields, const Tag4InfoList& tags) {
  DbfHeader header;
  if (int rc = BuildDbfHeader(fields, header); rc != r4success) {
    Error(rc, path);
    return nullptr;
  }
  header.codePage = static_cast<std::uint8_t>(codePage);
  if (!tags.empty()) header.tableFlags |= kTableHasIndex;
  const std::uint32_t blockSize = memoBlockSize == 0 ? 64 : memoBlockSize;
  const bool temporary = path.empty() || createTemporary;
  std::string dataPath;
  int rc = r4success;
  if (temporary) {
    const std::filesystem::path folder = zvk::platform::RuntimeFolder();
    if (folder.empty()) {
      Error(e4create, "temporary table");
      return nullptr;
    }
    // A name another context took a moment ago is answered by a new name.
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
      dataPath = (folder / (TemporaryName() + ".dbf")).string();
      rc = WriteNewTable(dataPath, O_CREAT | O_EXCL, header, blockSize);
      if (rc != r4noOpen) break;
    }
  } else {
    dataPath = DataPathFor(path);
    rc = WriteNewTable(dataPath, O_CREAT | (safety ? O_EXCL : O_TRUNC), header, blockSize);
  }
  if (rc == r4success && !tags.empty()) rc = WriteNewIndex(dataPath, header, tags);
  if (rc != r4success) {
    Error(rc == r4noOpen ? e4create : rc, dataPath, errno);
    return nullptr;
  }
  const int savedAccess = accessMode;
  const bool savedReadOnly = readOnly;
  if (temporary) {
    accessMode = kOpenDenyRW;
    readOnly = false;
  }
  std::unique_ptr<Data4> table(new Data4(*this));
  rc = table->OpenFiles(dataPath);
  accessMode = savedAccess;
  readOnly = savedReadOnly;
  if (rc != r4success) {
    if (temporary) {
      unlink(dataPath.c_str());
      unlink(MemoPathFor(dataPath).c_str());
    }
    return nullptr;
  }
  table->m_temporary = temporary;
  return Adopt(std::move(table));
}

int Code4::CloseAll() {
  int result = r4success;
  while (!m_tables.empty()) {
    int rc = m_tables.back()->Close();
    if (result == r4success) result = rc;
  }
  m_pendingLocks.clear();
  return result;
}

void Code4::Forget(Data4* table) {
  m_pendingLocks.erase(std::remove_if(m_pendingLocks.begin(), m_pendingLocks.end(),
                                      [table](const PendingLock& lock) { return lock.table == table; }),
                       m_pendingLocks.end());
  auto it = std::find_if(m_tables.begin(), m_tables.end(), [table](const auto& held) { return held.get() == table; });
  if (it == m_tables.end()) return;
  // A calculation over a closing table would read freed memory.
  std::erase_if(m_calculations, [table](const auto& entry) { return entry.second->Table() == table; });
  std::unique_ptr<Data4> gone = std::move(*it);
  m_tables.erase(it);
}

int Code4::CalcCreate(Data4& table, const std::string& name, const std::string& expression) {
  const std::string key = UpperName(name);
  const bool plain = !key.empty() && (std::isalpha(static_cast<unsigned char>(key[0])) || key[0] == '_') &&
                     std::all_of(key.begin(), key.end(),
                                 [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
  if (!plain || IsFunctionName(key)) return e4parm;
  std::unique_ptr<Expr4> parsed;
  if (int rc = Expr4::Parse(table, expression, parsed); rc != r4success) return rc;
  m_calculations[key] = std::move(parsed);
  return r4success;
}

void Code4::CalcDelete(const std::string& name) {
  const std::string key = UpperName(name);
  m_calculations.erase(key);
}

std::shared_ptr<const Expr4> Code4::CalcFind(const std::string& name) const {
  const std::string key = UpperName(name);
  auto it = m_calculations.find(key);
  return it == m_calculations.end() ? nullptr : it->second;
}

Data4* Code4::FindTable(const std::string& alias) const {
  for (const auto& table : m_tables) {
    if (table->Alias() == alias) return table.get();
  }
  return nullptr;
}

int Code4::LockAdd(Data4& table, std::uint32_t record) {
  m_pendingLocks.push_back({&table, record});
  return r4success;
}

// All or nothing: after a busy lock every lock this pass took is released
// again before the next attempt, so two contexts never hold parts of each
// other's groups.
int Code4::LockGroup() {
  const int attempts = Attempts();
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (attempt != 0) LockPause();
    std::vector<PendingLock> taken;
    int rc = r4success;
    const int savedAttempts = lockAttempts;
    lockAttempts = 1;
    for (const PendingLock& lock : m_pendingLocks) {
      const bool held = lock.record == 0 ? lock.table->m_tableLocked : lock.table->HoldsLock(lock.record);
      if (held) continue;
      rc = lock.record == 0 ? lock.table->LockAll() : lock.table->TakeLock(true, RecordLockOffset(lock.record), 1);
      if (rc != r4success) break;
      if (lock.record != 0) lock.table->m_recordLocks.insert(lock.record);
      taken.push_back(lock);
    }
    lockAttempts = savedAttempts;
    if (rc == r4success) {
      for (const PendingLock& lock : m_pendingLocks) {
        if (lock.record == 0) lock.table->m_groupTable = true;
        else lock.table->m_groupRecords.insert(lock.record);
      }
      m_pendingLocks.clear();
      return r4success;
    }
    for (const PendingLock& lock : taken) {
      if (lock.record == 0) {
        lock.table->Unlock();
      } else if (!lock.table->m_tableLocked) {
        ReleaseLock(lock.table->m_dbf, RecordLockOffset(lock.record), 1);
        lock.table->m_recordLocks.erase(lock.record);
      }
    }
    if (rc != r4locked) return rc;
  }
  return r4locked;
}

int Code4::UnlockAll() {
  int result = r4success;
  for (const auto& table : m_tables) {
    int rc = table->Unlock();
    if (result == r4success) result = rc;
  }
  return result;
}

const char* Code4::ErrorText() const {
  return tableengine::ErrorText(m_errorCode);
}

int Code4::Error(int code, const std::string& description1, long detail, const char* description2,
                 const char* description3) {
  m_errorCode = code;
  if (code < 0 && m_hook) m_hook(this, code, detail, description1.c_str(), description2, description3);
  return code;
}

int Code4::OpenError(int code, const std::string& path, long detail) {
  m_errorCode = code;
  if (errorOnOpenFailure && m_hook) m_hook(this, code, detail, path.c_str(), nullptr, nullptr);
  return code;
}

void Code4::LockPause() const {
  std::this_thread::sleep_for(std::chrono::milliseconds(lockPauseMilliseconds));
}

void ApplyConnectionMode(Code4& context, int mode, std::uint32_t cacheSize) {
  context.dateFormat = "YYYY/MM/DD";
  context.compatibility = 30;
  context.codePage = 127;
  context.errorOnOpenFailure = false;
  context.autoUnlock = 2;
  context.largeFiles = true;
  context.uniqueRule = 20;
  const bool exclusive = mode == 2 || mode == 3;
  context.accessMode = exclusive ? kOpenDenyRW : kOpenDenyNone;
  if (mode == 1) context.readOnly = true;
  context.lockAttempts = exclusive ? 1 : 3;
  context.lockEnforce = !exclusive;
  context.readBuffering = mode == 0 ? kBufferOff : (mode == 1 ? kBufferOn : kBufferExclusive);
  context.writeBuffering = exclusive ? kBufferExclusive : kBufferOff;
  std::uint32_t limit = mode == 0 ? 983040u : (mode == 1 ? 4194304u : 15728640u);
  context.memorySizeMax = cacheSize != 0 ? cacheSize : limit;
}

bool RaiseOpenFileLimit(unsigned long wanted) {
  struct rlimit limit {};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  if (limit.rlim_cur >= wanted) return true;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min<rlim_t>(wanted, limit.rlim_max);
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  return limit.rlim_cur >= wanted;
}

}  // namespace tableengine
