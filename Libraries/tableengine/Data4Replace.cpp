// The parts of Data4 that replace the table's files as a whole: zapping a
// range inside the table and memo compaction. Both run only while nobody
// else has the table open, write the new files aside and swap them in
// through FileSetReplacement, so a crash leaves the old table or the new one.
#include "tableengine/ByteOrder.h"
#include "tableengine/ChangeToken.h"
#include "tableengine/Code4.h"
#include "tableengine/Data4.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/FileIo.h"
#include "tableengine/FileLocks.h"
#include "tableengine/FileSetReplacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tableengine {
namespace {

constexpr std::uint8_t kEndOfFile = 0x1A;

// The header bytes of the open table with a new count, mark and token.
std::vector<std::uint8_t> HeaderBytes(int fd, const DbfHeader& header, std::uint32_t count, bool& ok,
                                      std::uint8_t mark = 0) {
  std::vector<std::uint8_t> bytes(header.headerLength);
  ok = ReadAll(fd, bytes.data(), bytes.size(), 0);
  DbfHeader changed = header;
  changed.recordCount = count;
  changed.writeMark = mark;
  changed.changeToken = NewChangeToken();
  std::vector<std::uint8_t> prefix = EncodeDbfHeaderPrefix(changed);
  std::copy(prefix.begin(), prefix.end(), bytes.begin());
  return bytes;
}

}  // namespace

int Data4::Reopen() {
  const bool tableLocked = m_tableLocked;
  m_memo.Close();
  close(m_dbf);
  m_recordLocks.clear();
  m_tableLocked = false;
  m_dbf = open(m_path.c_str(), O_RDWR | O_CLOEXEC);
  if (m_dbf < 0) return m_code.Error(r4noOpen, m_path, errno);
  TryLock(m_dbf, m_exclusive, kShareLock, 1);
  if (tableLocked && !m_exclusive) m_tableLocked = TryLock(m_dbf, true, kTableLock, 0) == LockResult::Taken;
  if (!m_memoPath.empty()) {
    int memoFd = open(m_memoPath.c_str(), O_RDWR | O_CLOEXEC);
    if (memoFd < 0) return m_code.Error(r4noOpen, m_memoPath, errno);
    if (m_memo.Attach(memoFd) != r4success) return m_code.Error(e4memo, m_memoPath);
  }
  std::vector<std::uint8_t> bytes(m_header.headerLength);
  if (!ReadAll(m_dbf, bytes.data(), bytes.size(), 0)) return m_code.Error(e4read, m_path, errno);
  DbfHeader header;
  if (ParseDbfHeader(bytes.data(), bytes.size(), FileSize(m_dbf), header) != r4success) {
    return m_code.Error(e4data, m_path);
  }
  m_header = header;
  DropReadBuffer();
  m_writeBuffer.clear();
  m_recNo = 0;
  m_eof = m_bof = false;
  return r4success;
}

int Data4::ReplaceDbf(const std::vector<std::uint8_t>& records, std::uint32_t count,
                      const std::vector<std::uint8_t>* index) {
  const std::string staging = FileSetReplacement::StagingName(m_path);
  std::vector<std::string> targets = {m_path};
  if (index != nullptr) {
    const std::string indexStaging = FileSetReplacement::StagingName(m_indexPath);
    int fd = open(indexStaging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return m_code.Error(e4create, indexStaging, errno);
    const bool written = WriteAll(fd, index->data(), index->size(), 0);
    close(fd);
    if (!written) {
      unlink(indexStaging.c_str());
      return m_code.Error(e4write, indexStaging, errno);
    }
    targets.insert(targets.begin(), m_indexPath);
  }
  bool ok = false;
  // A table whose index was left behind keeps the mark, so that the next
  // open with the index builds it.
  std::vector<std::uint8_t> bytes = HeaderBytes(m_dbf, m_header, count, ok, m_indexStale ? 1 : 0);
  if (!ok) return m_code.Error(e4read, m_path, errno);
  bytes.insert(bytes.end(), records.begin(), records.end());
  bytes.push_back(kEndOfFile);
  int fd = open(staging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return m_code.Error(e4create, staging, errno);
  ok = WriteAll(fd, bytes.data(), bytes.size(), 0);
  close(fd);
  if (!ok) {
    unlink(staging.c_str());
    return m_code.Error(e4write, staging, errno);
  }
  if (FileSetReplacement::Commit(m_path, targets) != r4success) return m_code.Error(e4write, m_path, errno);
  return Reopen();
}

int Data4::MemoCompress() {
  if (!m_memo.IsOpen()) return r4success;
  if (m_readOnly) return m_code.Error(e4readOnly, m_path);
  if (!m_exclusive && !m_tableLocked) return m_code.Error(e4notLocked, m_path);
  if (int rc = WritePending(); rc != r4success) return rc;
  if (int rc = FlushWriteBuffer(); rc != r4success) return rc;
  if (!SoleOpener()) return r4locked;
  int rc = RefreshHeader();
  const std::string dbfStaging = FileSetReplacement::StagingName(m_path);
  const std::string memoStaging = FileSetReplacement::StagingName(m_memoPath);
  if (rc == r4success) rc = MemoFile::Create(memoStaging, m_memo.BlockSize());
  MemoFile fresh;
  if (rc == r4success) {
    int memoFd = open(memoStaging.c_str(), O_RDWR | O_CLOEXEC);
    rc = memoFd < 0 ? e4create : fresh.Attach(memoFd);
  }
  int dbfFd = -1;
  if (rc == r4success) {
    dbfFd = open(dbfStaging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (dbfFd < 0) rc = e4create;
  }
  bool ok = false;
  std::vector<std::uint8_t> header;
  if (rc == r4success) {
    header = HeaderBytes(m_dbf, m_header, m_header.recordCount, ok);
    if (!ok || !WriteAll(dbfFd, header.data(), header.size(), 0)) rc = e4write;
  }
  std::vector<std::uint8_t> record(m_header.recordLength);
  std::vector<std::uint8_t> memo;
  for (std::uint32_t n = 1; rc == r4success && n <= m_header.recordCount; ++n) {
    const std::uint64_t offset = m_header.headerLength + std::uint64_t{n - 1} * m_header.recordLength;
    if (!ReadAll(m_dbf, record.data(), record.size(), offset)) {
      rc = e4read;
      break;
    }
    for (const FieldLayout& field : m_header.fields) {
      if (!field.IsMemo()) continue;
      const std::uint64_t block = MemoBlock(field, record.data());
      if (block == 0) continue;
      // A pointer the memo file cannot answer is cleared rather than copied.
      std::uint32_t moved = 0;
      if (block <= 0xFFFFFFFFu && m_memo.Read(static_cast<std::uint32_t>(block), memo) == r4success) {
        rc = fresh.Write(memo.data(), memo.size(), (field.flags & kFieldBinary) != 0, moved);
      }
      SetMemoBlock(field, record.data(), moved);
      if (rc != r4success) break;
    }
    if (rc == r4success && !WriteAll(dbfFd, record.data(), record.size(), offset)) rc = e4write;
  }
  const std::uint8_t eof = kEndOfFile;
  if (rc == r4success &&
      !WriteAll(dbfFd, &eof, 1, m_header.headerLength + std::uint64_t{m_header.recordCount} * m_header.recordLength)) {
    rc = e4write;
  }
  if (dbfFd >= 0) close(dbfFd);
  fresh.Close();
  if (rc == r4success) rc = FileSetReplacement::Commit(m_path, {m_memoPath, m_path});
  if (rc != r4success) {
    unlink(dbfStaging.c_str());
    unlink(memoStaging.c_str());
    EndSoleOpener();
    return m_code.Error(rc, m_path, errno);
  }
  rc = Reopen();
  return rc;
}

}  // namespace tableengine
