#include "tableengine/Data4.h"

#include "tableengine/ByteOrder.h"
#include "tableengine/ChangeToken.h"
#include "tableengine/Code4.h"
#include "tableengine/DateTimeValue.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/FileIo.h"
#include "tableengine/FileLocks.h"
#include "tableengine/FileSetReplacement.h"
#include "tableengine/Index4.h"
#include "tableengine/TablePaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

namespace tableengine {
namespace {

constexpr std::uint8_t kEndOfFile = 0x1A;

}  // namespace

Data4::Data4(Code4& code) : m_code(code) {}

Data4::~Data4() {
  CloseFiles();
}

int Data4::FieldNumber(const std::string& name) const {
  int index = m_header.FindField(name);
  if (index < 0) return -1;
  for (std::size_t i = 0; i < m_visible.size(); ++i) {
    if (m_visible[i] == static_cast<std::size_t>(index)) return static_cast<int>(i);
  }
  return -1;
}

// ---- opening -------------------------------------------------------------

int Data4::OpenFiles(const std::string& path) {
  m_path = path;
  m_alias = TableAlias(path);
  m_readOnly = m_code.readOnly;
  m_exclusive = m_code.accessMode == kOpenDenyRW;
  m_dbf = open(path.c_str(), (m_readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (m_dbf < 0) return m_code.OpenError(r4noOpen, path, errno);
  // Sharing: an exclusive open takes the sharing byte for writing, a shared
  // open for reading, so each refuses the other.
  LockResult share = TryLock(m_dbf, m_exclusive, kShareLock, 1);
  if (share == LockResult::Busy) return m_code.OpenError(r4noOpen, path);
  if (share == LockResult::Failed) return m_code.OpenError(e4lock, path, errno);
  if (!m_readOnly && FileSetReplacement::Pending(path)) {
    // A replacement of the table's files was cut short; whoever ran it holds
    // no sharing lock any more, so it is finished (or undone) here.
    FileSetReplacement::Recover(path);
    close(m_dbf);
    m_dbf = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (m_dbf < 0) return m_code.OpenError(r4noOpen, path, errno);
    if (TryLock(m_dbf, m_exclusive, kShareLock, 1) != LockResult::Taken) return m_code.OpenError(r4noOpen, path);
  }

  std::vector<std::uint8_t> bytes(kTableHeaderSize, 0);
  const std::uint64_t fileSize = FileSize(m_dbf);
  if (fileSize < kTableHeaderSize || !ReadAll(m_dbf, bytes.data(), kTableHeaderSize, 0)) {
    return m_code.OpenError(e4data, path);
  }
  const std::size_t wanted = std::min<std::uint64_t>(HeaderBytesToRead(bytes.data(), bytes.size()), fileSize);
  bytes.resize(wanted);
  if (!ReadAll(m_dbf, bytes.data(), wanted, 0)) return m_code.OpenError(e4data, path);
  if (ParseDbfHeader(bytes.data(), bytes.size(), fileSize, m_header) != r4success) {
    return m_code.OpenError(e4data, path);
  }
  for (std::size_t i = 0; i < m_header.fields.size(); ++i) {
    if (!m_header.fields[i].IsSystem()) m_visible.push_back(i);
  }
  if (m_header.HasMemo()) {
    m_memoPath = MemoPathFor(path);
    int memoFd = open(m_memoPath.c_str(), (m_readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (memoFd < 0) return m_code.OpenError(r4noOpen, m_memoPath, errno);
    if (m_memo.Attach(memoFd) != r4success) return m_code.OpenError(e4memo, m_memoPath);
  }
  if (!m_readOnly) {
    if (int rc = RecoverPack(); rc != r4success) return rc;
  }
  if (int rc = OpenIndex(); rc != r4success) return rc;
  if (int rc = CheckWriteMark(); rc != r4success) return rc;
  // A header counting more records than the file holds is answered as a
  // damaged data file, which the header repair of the caller mends.
  const std::uint64_t needed =
      std::uint64_t{m_header.headerLength} + std::uint64_t{m_header.recordCount} * m_header.recordLength;
  if (FileSize(m_dbf) < needed) return m_code.OpenError(e4data, path);
  m_record.assign(m_header.recordLength, ' ');
  BlankFields();
  m_stored = m_record;
  m_pendingMemos.assign(m_header.fields.size(), std::nullopt);
  return r4success;
}

int Data4::CheckWriteMark() {
  if (m_header.writeMark == 0) return r4success;
  // Set while a writer works under the append lock: when that lock is free
  // the writer died part-way, and the header is repaired before use. A
  // read-only open cannot repair, so it cannot open either.
  if (m_readOnly) {
    return IsLockedByOthers(m_dbf, kAppendLock, 1) ? r4success : m_code.OpenError(r4noOpen, m_path);
  }
  LockResult writer = m_exclusive ? LockResult::Taken : TryLock(m_dbf, true, kAppendLock, 1);
  if (writer == LockResult::Busy) return r4success;
  if (writer == LockResult::Failed) return m_code.OpenError(e4lock, m_path, errno);
  // The header was read before the lock: a writer that finished since has
  // cleared the mark, and repairing from the old header would undo its change.
  int rc = RefreshHeader();
  if (rc == r4success && m_header.writeMark != 0) rc = Repair();
  if (!m_exclusive) ReleaseLock(m_dbf, kAppendLock, 1);
  return rc;
}

// The header after a writer died: a count no larger than the file holds,
// counters above every stored id, the memo file's next block beyond its end.
int Data4::Repair() {
  const std::uint64_t fileSize = FileSize(m_dbf);
  const std::uint64_t fits =
      fileSize > m_header.headerLength ? (fileSize - m_header.headerLength) / m_header.recordLength : 0;
  if (m_header.recordCount > fits) m_header.recordCount = static_cast<std::uint32_t>(fits);
  if (m_memo.IsOpen()) {
    if (int rc = m_memo.Repair(); rc != r4success) return m_code.Error(rc, m_memoPath);
  }
  std::vector<std::uint8_t> record(m_header.recordLength);
  for (FieldLayout& field : m_header.fields) {
    if (!field.AutoIncrement()) continue;
    for (std::uint32_t n = 1; n <= m_header.recordCount; ++n) {
      if (!ReadAll(m_dbf, record.data(), record.size(),
                   m_header.headerLength + std::uint64_t{n - 1} * m_header.recordLength)) {
        return m_code.Error(e4read, m_path, errno);
      }
      const double id = std::round(LoadDouble(&record[field.offset]));
      if (id >= 0 && id < 9.0e18 && static_cast<std::uint64_t>(id) >= field.nextId) {
        field.nextId = static_cast<std::uint64_t>(id) + 1;
      }
    }
  }
  if (IndexActive()) {
    // The tags may be behind the records: built anew. Duplicates in a
    // unique tag leave the table to the index repair of the caller.
    const int built = BuildFromFile(m_index->Tags());
    if (built == r4unique) {
      DropIndex();
      return m_code.OpenError(r4noOpen, m_indexPath);
    }
    if (built != r4success) return built;
    m_index->MarkChanged();
    if (int rc = SaveIndex(); rc != r4success) return rc;
  }
  m_header.writeMark = RestingMark();
  m_repaired = true;
  return WriteHeaderPrefix();
}

// ---- header ----------------------------------------------------------------

int Data4::RefreshHeader() {
  if (m_exclusive) return r4success;
  std::vector<std::uint8_t> bytes(kTableHeaderSize + kDescriptorSize * m_header.fields.size());
  if (!ReadAll(m_dbf, bytes.data(), bytes.size(), 0)) return m_code.Error(e4read, m_path, errno);
  if (LoadLittle<std::uint16_t>(&bytes[8]) != m_header.headerLength ||
      LoadLittle<std::uint16_t>(&bytes[10]) != m_header.recordLength) {
    return m_code.Error(e4data, m_path);
  }
  m_header.recordCount = LoadLittle<std::uint32_t>(&bytes[4]);
  m_header.changeToken = LoadLittle<std::uint64_t>(&bytes[kChangeTokenOffset]);
  m_header.writeMark = bytes[kWriteMarkOffset];
  for (FieldLayout& field : m_header.fields) {
    field.nextId = LoadLittle<std::uint64_t>(&bytes[kTableHeaderSize + kDescriptorSize * field.descriptor + 24]);
  }
  return r4success;
}

int Data4::WriteHeaderPrefix() {
  m_header.changeToken = NewChangeToken();
  std::vector<std::uint8_t> bytes = EncodeDbfHeaderPrefix(m_header);
  if (!WriteAll(m_dbf, bytes.data(), bytes.size(), 0)) return m_code.Error(e4write, m_path, errno);
  m_cacheToken = m_header.changeToken;
  return r4success;
}

int Data4::BumpChangeToken() {
  if (m_exclusive) return r4success;
  m_header.changeToken = NewChangeToken();
  std::uint8_t bytes[8];
  StoreLittle(bytes, m_header.changeToken);
  if (!WriteAll(m_dbf, bytes, sizeof bytes, kChangeTokenOffset)) return m_code.Error(e4write, m_path, errno);
  m_cacheToken = m_header.changeToken;
  return r4success;
}

int Data4::SetWriteMark(bool on) {
  m_header.writeMark = on ? 1 : 0;
  std::uint8_t mark = m_header.writeMark;
  if (!WriteAll(m_dbf, &mark, 1, kWriteMarkOffset)) return m_code.Error(e4write, m_path, errno);
  return r4success;
}

// The append lock serialises appends, memo allocation and header changes of
// every context and process. Holders never wait while they hold it, so
// waiting for it cannot deadlock. An append also holds a read lock on the
// table lock's first byte, so that it waits for another's table lock.
int Data4::BeginHeaderChange(bool append) {
  if (m_exclusive) return r4success;
  if (append && !m_tableLocked) {
    if (int rc = TakeLock(false, kTableLock, 1); rc != r4success) return rc;
    m_intentHeld = true;
  }
  if (WaitLock(m_dbf, true, kAppendLock, 1) != LockResult::Taken) {
    int error = errno;
    EndHeaderChange();
    return m_code.Error(e4lock, m_path, error);
  }
  m_appendHeld = true;
  if (int rc = RefreshHeader(); rc != r4success) {
    EndHeaderChange();
    return rc;
  }
  return r4success;
}

void Data4::EndHeaderChange() {
  if (m_appendHeld) ReleaseLock(m_dbf, kAppendLock, 1);
  if (m_intentHeld) ReleaseLock(m_dbf, kTableLock, 1);
  m_appendHeld = m_intentHeld = false;
}

// ---- position --------------------------------------------------------------

std::uint32_t Data4::RecCount() {
  if (RefreshHeader() != r4success) return m_header.recordCount;
  return m_header.recordCount;
}

int Data4::Go(std::uint32_t record) {
  if (int rc = WritePending(); rc != r4success) return rc;
  m_appending = false;
  if (record == 0) return m_code.Error(e4record, m_path, 0);
  if (record > m_header.recordCount) {
    if (int rc = RefreshHeader(); rc != r4success) return rc;
  }
  if (record > m_header.recordCount) return GoPastEnd();
  m_eof = m_bof = false;
  const int rc = LoadRecord(record);
  return rc == r4eof ? GoPastEnd() : rc;
}

int Data4::GoPastEnd() {
  m_recNo = m_header.recordCount + 1;
  m_eof = true;
  m_bof = false;
  // The blank record of the end reads as blanks and zeros, as a blank
  // slave of a relation must.
  std::fill(m_record.begin(), m_record.end(), ' ');
  BlankFields();
  m_stored = m_record;
  return r4eof;
}

int Data4::Top() {
  return m_selected ? TagEdge(false) : GoEnd(false);
}

int Data4::Bottom() {
  return m_selected ? TagEdge(true) : GoEnd(true);
}

int Data4::GoEnd(bool last) {
  if (int rc = WritePending(); rc != r4success) return rc;
  if (int rc = RefreshHeader(); rc != r4success) return rc;
  if (m_header.recordCount == 0) {
    Go(1);
    m_bof = true;
    return r4eof;
  }
  return Go(last ? m_header.recordCount : 1);
}

int Data4::Skip(long count) {
  if (m_selected) return TagSkip(count);
  if (m_recNo == 0 && !m_appending) {
    // Not yet positioned: the walk starts before the first record.
    const int rc = Top();
    if (rc != r4success || count == 1) return rc;
    if (count < 1) {
      m_bof = true;
      return r4bof;
    }
    return Skip(count - 1);
  }
  const long long target = static_cast<long long>(m_eof ? m_header.recordCount + 1 : m_recNo) + count;
  if (target < 1) {
    int rc = Go(1);
    if (rc == r4success) m_bof = true;
    return rc == r4success ? r4bof : rc;
  }
  if (target > 0xFFFFFFFFLL) return Go(0xFFFFFFFFu);
  return Go(static_cast<std::uint32_t>(target));
}

// ---- record bytes ----------------------------------------------------------

bool Data4::ReadBuffered() const {
  if (m_forceRead) return true;
  if (!m_code.Optimizing()) return false;
  return m_code.readBuffering == kBufferOn || (m_code.readBuffering == kBufferExclusive && m_exclusive);
}

bool Data4::WriteBuffered() const {
  if (m_forceWrite) return true;
  if (!m_code.Optimizing()) return false;
  return m_code.writeBuffering == kBufferOn || (m_code.writeBuffering == kBufferExclusive && m_exclusive);
}

void Data4::DropReadBuffer() {
  m_cacheCount = 0;
}

int Data4::ReadRecordBytes(std::uint32_t record, std::uint8_t* bytes) {
  const std::size_t length = m_header.recordLength;
  if (auto pending = m_writeBuffer.find(record); pending != m_writeBuffer.end()) {
    std::copy(pending->second.begin(), pending->second.end(), bytes);
    return r4success;
  }
  const std::uint64_t offset = m_header.headerLength + std::uint64_t{record - 1} * length;
  if (!ReadBuffered()) {
    if (!ReadAll(m_dbf, bytes, length, offset)) return ShortRead(record);
    return r4success;
  }
  // The buffer stays valid only while no one has written since it was
  // filled: the change token tells.
  if (!m_exclusive && m_cacheCount != 0) {
    std::uint8_t token[8];
    if (!ReadAll(m_dbf, token, sizeof token, kChangeTokenOffset)) return m_code.Error(e4read, m_path, errno);
    if (LoadLittle<std::uint64_t>(token) != m_cacheToken) DropReadBuffer();
  }
  if (m_cacheCount == 0 || record < m_cacheFirst || record >= m_cacheFirst + m_cacheCount) {
    const std::uint32_t limit = std::max<std::uint32_t>(m_code.memorySizeMax, 65536);
    std::uint32_t count = std::max<std::uint32_t>(1, std::min<std::uint32_t>(limit / 4, 262144) / length);
    count = std::min(count, m_header.recordCount - record + 1);
    if (!m_exclusive) {
      std::uint8_t token[8];
      if (!ReadAll(m_dbf, token, sizeof token, kChangeTokenOffset)) return m_code.Error(e4read, m_path, errno);
      m_cacheToken = LoadLittle<std::uint64_t>(token);
    }
    m_cache.resize(std::size_t{count} * length);
    if (!ReadAll(m_dbf, m_cache.data(), m_cache.size(), offset)) {
      DropReadBuffer();
      return ShortRead(record);
    }
    m_cacheFirst = record;
    m_cacheCount = count;
  }
  const std::uint8_t* source = &m_cache[std::size_t{record - m_cacheFirst} * length];
  std::copy(source, source + length, bytes);
  return r4success;
}

// A read without a lock may come short because another context's pack made
// the table shorter since the count was read: then the record is past the
// end (r4eof), not a fault of the file.
int Data4::ShortRead(std::uint32_t record) {
  const int error = errno;
  if (!m_exclusive && RefreshHeader() == r4success && record > m_header.recordCount) return r4eof;
  return m_code.Error(e4read, m_path, error);
}

int Data4::LoadRecord(std::uint32_t record) {
  if (int rc = ReadRecordBytes(record, m_record.data()); rc != r4success) return rc;
  m_recNo = record;
  m_stored = m_record;
  m_changed = false;
  std::fill(m_pendingMemos.begin(), m_pendingMemos.end(), std::nullopt);
  return r4success;
}

int Data4::WriteRecordBytes(std::uint32_t record, const std::uint8_t* bytes, bool direct) {
  const std::size_t length = m_header.recordLength;
  if (!direct && WriteBuffered()) {
    m_writeBuffer[record].assign(bytes, bytes + length);
    return r4success;
  }
  m_writeBuffer.erase(record);
  const std::uint64_t offset = m_header.headerLength + std::uint64_t{record - 1} * length;
  if (!WriteAll(m_dbf, bytes, length, offset)) return m_code.Error(e4write, m_path, errno);
  if (m_cacheCount != 0 && record >= m_cacheFirst && record < m_cacheFirst + m_cacheCount) {
    std::copy(bytes, bytes + length, &m_cache[std::size_t{record - m_cacheFirst} * length]);
  }
  return r4success;
}

int Data4::FlushWriteBuffer() {
  if (!m_writeBuffer.empty()) {
    std::map<std::uint32_t, std::vector<std::uint8_t>> pending;
    pending.swap(m_writeBuffer);
    for (const auto& [record, bytes] : pending) {
      if (int rc = WriteRecordBytes(record, bytes.data(), true); rc != r4success) return rc;
    }
    if (int rc = BumpChangeToken(); rc != r4success) return rc;
  }
  if (!m_index || !m_index->Changed()) return r4success;
  // Tag changes kept back by a batch or an exclusive open follow the records.
  if (int rc = BeginHeaderChange(false); rc != r4success) return rc;
  int rc = SaveIndex();
  if (rc == r4success) {
    m_header.writeMark = RestingMark();
    rc = WriteHeaderPrefix();
  }
  EndHeaderChange();
  return rc;
}

std::uint8_t* Data4::MutableRecord() {
  if (m_readOnly) {
    m_code.Error(e4readOnly, m_path);
    return nullptr;
  }
  if (!HasRecord()) {
    m_code.Error(e4record, m_path);
    return nullptr;
  }
  m_changed = true;
  return m_record.data();
}

// ---- automatic values -------------------------------------------------------

void Data4::StampRecord() {
  if (m_autoTimestampOff) return;
  for (const FieldLayout& field : m_header.fields) {
    if (!field.AutoTimestamp()) continue;
    // Two writes in one millisecond still give two stamps: a stamp is later
    // than this handle's previous one and than the record's stored stamp.
    std::int64_t stamp = NowUnixMilliseconds();
    const DateTimeParts old = DecodeDateTime(&m_stored[field.offset]);
    if (old.year != 0) stamp = std::max(stamp, ToUnixMilliseconds(old) + 1);
    stamp = std::max(stamp, m_lastStamp + 1);
    m_lastStamp = stamp;
    EncodeDateTime(FromUnixMilliseconds(stamp), &m_record[field.offset]);
  }
}

// The counter never falls behind an id stored in the record.
void Data4::RaiseCounters() {
  for (FieldLayout& field : m_header.fields) {
    if (!field.AutoIncrement()) continue;
    const double id = std::round(LoadDouble(&m_record[field.offset]));
    if (id >= 0 && id < 9.0e18 && static_cast<std::uint64_t>(id) >= field.nextId) {
      field.nextId = static_cast<std::uint64_t>(id) + 1;
    }
  }
}

std::uint64_t Data4::AutoIncrementNext() {
  RefreshHeader();
  for (const FieldLayout& field : m_header.fields) {
    if (field.AutoIncrement()) return field.nextId;
  }
  return 0;
}

int Data4::SetAutoIncrementNext(std::uint64_t next) {
  if (m_readOnly) return m_code.Error(e4readOnly, m_path);
  if (int rc = BeginHeaderChange(false); rc != r4success) return rc;
  for (FieldLayout& field : m_header.fields) {
    if (field.AutoIncrement()) field.nextId = next;
  }
  int rc = WriteHeaderPrefix();
  EndHeaderChange();
  return rc;
}

// ---- memos -------------------------------------------------------------------

std::uint64_t Data4::MemoBlock(const FieldLayout& field, const std::uint8_t* record) const {
  const std::uint8_t* bytes = record + field.offset;
  if (field.width == 4) return LoadLittle<std::uint32_t>(bytes);
  std::uint64_t block = 0;
  for (std::uint32_t i = 0; i < field.width; ++i) {
    if (bytes[i] >= '0' && bytes[i] <= '9') block = block * 10 + (bytes[i] - '0');
  }
  return block;
}

void Data4::SetMemoBlock(const FieldLayout& field, std::uint8_t* record, std::uint32_t block) const {
  std::uint8_t* bytes = record + field.offset;
  if (field.width == 4) {
    StoreLittle(bytes, block);
    return;
  }
  // Older tables keep the block number as digits, right-aligned; ten
  // digits hold any block.
  std::fill(bytes, bytes + field.width, ' ');
  if (block == 0) return;
  const std::string digits = std::to_string(block);
  if (digits.size() <= field.width) std::copy(digits.begin(), digits.end(), bytes + field.width - digits.size());
}

int Data4::ReadMemo(std::size_t field, std::vector<std::uint8_t>& data) {
  if (field >= m_header.fields.size() || !m_header.fields[field].IsMemo()) return m_code.Error(e4fieldType, m_path);
  if (m_pendingMemos[field]) {
    data = *m_pendingMemos[field];
    return r4success;
  }
  if (!HasRecord()) {
    data.clear();
    return r4success;
  }
  const std::uint64_t block = MemoBlock(m_header.fields[field], m_record.data());
  if (block > 0xFFFFFFFFu) return m_code.Error(e4memo, m_memoPath);
  if (int rc = m_memo.Read(static_cast<std::uint32_t>(block), data); rc != r4success) {
    return m_code.Error(rc, m_memoPath);
  }
  return r4success;
}

int Data4::AssignMemo(std::size_t field, const std::uint8_t* data, std::size_t size) {
  if (field >= m_header.fields.size() || !m_header.fields[field].IsMemo()) return m_code.Error(e4fieldType, m_path);
  if (MutableRecord() == nullptr) return m_code.ErrorCode();
  m_pendingMemos[field] = std::vector<std::uint8_t>(data, data + size);
  return r4success;
}

bool Data4::PendingMemos() const {
  return std::any_of(m_pendingMemos.begin(), m_pendingMemos.end(), [](const auto& memo) { return memo.has_value(); });
}

int Data4::WriteMemos() {
  for (std::size_t i = 0; i < m_pendingMemos.size(); ++i) {
    if (!m_pendingMemos[i]) continue;
    const FieldLayout& field = m_header.fields[i];
    std::uint32_t block = 0;
    const std::vector<std::uint8_t>& value = *m_pendingMemos[i];
    if (int rc = m_memo.Write(value.data(), value.size(), (field.flags & kFieldBinary) != 0, block);
        rc != r4success) {
      return m_code.Error(rc, m_memoPath, errno);
    }
    SetMemoBlock(field, m_record.data(), block);
  }
  std::fill(m_pendingMemos.begin(), m_pendingMemos.end(), std::nullopt);
  return r4success;
}

// ---- changes -----------------------------------------------------------------

int Data4::AppendStart() {
  if (int rc = WritePending(); rc != r4success) return rc;
  if (m_readOnly) return m_code.Error(e4readOnly, m_path);
  BlankFields();
  m_record[0] = ' ';
  m_stored = m_record;
  std::fill(m_pendingMemos.begin(), m_pendingMemos.end(), std::nullopt);
  m_appending = true;
  m_changed = false;
  m_eof = m_bof = false;
  return r4success;
}

int Data4::Blank() {
  if (!HasRecord()) return m_code.Error(e4record, m_path);
  std::uint8_t* record = MutableRecord();
  if (record == nullptr) return m_code.ErrorCode();
  BlankFields();
  for (std::size_t i = 0; i < m_header.fields.size(); ++i) {
    if (m_header.fields[i].IsMemo()) m_pendingMemos[i] = std::vector<std::uint8_t>{};
  }
  return r4success;
}

// Every field of the current record blank, the deleted mark kept: text
// fields hold blanks, binary ones zeros, as other writers leave them.
void Data4::BlankFields() {
  for (const FieldLayout& field : m_header.fields) {
    const bool binary = field.storedType == 'I' || field.storedType == 'B' || field.storedType == 'Y' ||
                        field.storedType == 'T' || (field.IsMemo() && field.width == 4) || field.storedType == '0';
    std::fill_n(&m_record[field.offset], field.width, binary ? 0 : ' ');
  }
}

int Data4::Append() {
  if (!m_appending) return m_code.Error(e4record, m_path);
  if (m_readOnly) return m_code.Error(e4readOnly, m_path);
  if (int rc = BeginHeaderChange(true); rc != r4success) return rc;
  int rc = RefreshIndex();
  if (rc == r4success) {
    for (FieldLayout& field : m_header.fields) {
      if (!field.AutoIncrement() || m_autoIncrementOff) continue;
      StoreDouble(&m_record[field.offset], static_cast<double>(field.nextId));
    }
    RaiseCounters();
    StampRecord();
    // A duplicate in a unique tag refuses the record before anything is
    // written; it stays the new record, so the caller may change it.
    rc = CheckUniqueKeys(m_record.data(), m_header.recordCount + 1);
  }
  const bool memos = PendingMemos();
  if (rc == r4success && (memos || IndexActive() || m_indexStale)) rc = SetWriteMark(true);
  if (rc == r4success && memos) rc = WriteMemos();
  if (rc == r4success) {
    const std::uint32_t record = m_header.recordCount + 1;
    std::vector<std::uint8_t> bytes(m_record);
    bytes.push_back(kEndOfFile);
    const std::uint64_t offset = m_header.headerLength + std::uint64_t{record - 1} * m_header.recordLength;
    if (!WriteAll(m_dbf, bytes.data(), bytes.size(), offset)) rc = m_code.Error(e4write, m_path, errno);
    if (rc == r4success) {
      UpdateTags(nullptr, m_record.data(), record);
      if (!DeferIndexSave()) rc = SaveIndex();
    }
    if (rc == r4success) {
      m_header.recordCount = record;
      m_header.writeMark = RestingMark();
      StampUpdateDate(m_header);
      rc = WriteHeaderPrefix();
    }
    if (rc == r4success) {
      m_recNo = record;
      m_appending = false;
      m_changed = false;
      m_stored = m_record;
      if (m_cacheCount != 0 && m_cacheFirst + m_cacheCount == record) DropReadBuffer();
    }
  }
  EndHeaderChange();
  return rc;
}

int Data4::Write() {
  if (m_appending) return m_changed ? Append() : r4success;
  if (!m_changed) return r4success;
  if (m_readOnly) return m_code.Error(e4readOnly, m_path);
  if (m_recNo == 0 || m_eof) return m_code.Error(e4record, m_path);
  if (m_code.lockEnforce && !HoldsLock(m_recNo)) {
    // A stored record changes only under its lock.
    if (int rc = Lock(m_recNo); rc != r4success) return rc;
  }
  StampRecord();
  bool counters = false;
  for (const FieldLayout& field : m_header.fields) {
    if (field.AutoIncrement() && LoadDouble(&m_record[field.offset]) >= static_cast<double>(field.nextId)) {
      counters = true;
    }
  }
  const bool memos = PendingMemos();
  const bool indexed = IndexActive() || m_indexStale;
  int rc = r4success;
  if (memos || counters || indexed) {
    if (rc = BeginHeaderChange(false); rc != r4success) return rc;
    std::vector<std::uint8_t> before(m_header.recordLength);
    rc = RefreshIndex();
    if (rc == r4success) rc = ReadRecordBytes(m_recNo, before.data());
    if (rc == r4success) rc = CheckUniqueKeys(m_record.data(), m_recNo);
    if (rc == r4unique) {
      // A refused change is dropped: the record keeps what was stored, and
      // later moves are not refused again.
      EndHeaderChange();
      m_record = m_stored;
      m_changed = false;
      std::fill(m_pendingMemos.begin(), m_pendingMemos.end(), std::nullopt);
      return r4unique;
    }
    if (rc == r4success && (memos || indexed)) rc = SetWriteMark(true);
    if (rc == r4success && memos) rc = WriteMemos();
    if (rc == r4success) rc = WriteRecordBytes(m_recNo, m_record.data(), !WriteBuffered());
    const bool recordWritten = rc == r4success;
    if (rc == r4success) {
      UpdateTags(before.data(), m_record.data(), m_recNo);
      if (!DeferIndexSave()) rc = SaveIndex();
    }
    if (rc == r4success) {
      RaiseCounters();
      m_header.writeMark = RestingMark();
      rc = WriteHeaderPrefix();
    }
    if (rc != r4success && recordWritten) {
      // A change that answers an error must not have happened: the stored
      // bytes go back (rewriting in place needs no new space on a full
      // disk). The mark stays set, so the next open builds the tags anew
      // from the records as they were.
      UpdateTags(m_record.data(), before.data(), m_recNo);
      WriteRecordBytes(m_recNo, before.data(), !WriteBuffered());
    }
    EndHeaderChange();
  } else {
    rc = WriteRecordBytes(m_recNo, m_record.data(), false);
    if (rc == r4success && !WriteBuffered()) rc = BumpChangeToken();
  }
  if (rc == r4success) {
    m_changed = false;
    m_stored = m_record;
  }
  return rc;
}

int Data4::WritePending() {
  if (m_appending) {
    // A new record that was never appended is dropped by a move.
    m_appending = false;
    m_changed = false;
    m_recNo = 0;
    return r4success;
  }
  return m_changed ? Write() : r4success;
}

int Data4::Flush() {
  if (int rc = WritePending(); rc != r4success) return rc;
  if (int rc = FlushWriteBuffer(); rc != r4success) return rc;
  if (!m_readOnly) {
    if (fdatasync(m_dbf) != 0) return m_code.Error(e4write, m_path, errno);
    if (m_memo.IsOpen() && fdatasync(m_memo.Descriptor()) != 0) return m_code.Error(e4write, m_memoPath, errno);
  }
  return r4success;
}

int Data4::DeleteRecord() {
  std::uint8_t* record = MutableRecord();
  if (record == nullptr) return m_code.ErrorCode();
  record[0] = '*';
  return r4success;
}

int Data4::Recall() {
  std::uint8_t* record = MutableRecord();
  if (record == nullptr) return m_code.ErrorCode();
  record[0] = ' ';
  return r4success;
}

// ---- locks -------------------------------------------------------------------

int Data4::TakeLock(bool exclusive, off_t start, off_t length) {
  const int attempts = m_code.Attempts();
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (attempt != 0) m_code.LockPause();
    // A read-only descriptor can hold read locks only; they keep writers
    // out just the same.
    switch (TryLock(m_dbf, exclusive && !m_readOnly, start, length)) {
      case LockResult::Taken: return r4success;
      case LockResult::Busy: break;
      case LockResult::Failed: return m_code.Error(e4lock, m_path, errno);
    }
  }
  return r4locked;
}

bool Data4::HoldsLock(std::uint32_t record) const {
  return m_exclusive || m_tableLocked || m_recordLocks.count(record) != 0;
}

void Data4::ReleaseRecordLocks(bool keepGroup) {
  for (auto it = m_recordLocks.begin(); it != m_recordLocks.end();) {
    if (keepGroup && m_groupRecords.count(*it) != 0) {
      ++it;
      continue;
    }
    if (!m_tableLocked) ReleaseLock(m_dbf, RecordLockOffset(*it), 1);
    it = m_recordLocks.erase(it);
  }
}

int Data4::Lock(std::uint32_t record) {
  if (record == 0) return m_code.Error(e4record, m_path);
  if (HoldsLock(record)) return r4success;
  if (m_code.autoUnlock == 2 && !m_recordLocks.empty()) {
    // Changes still pending on those records reach the file first.
    if (int rc = FlushWriteBuffer(); rc != r4success) return rc;
    if (m_changed && m_recNo != record) {
      if (int rc = Write(); rc != r4success) return rc;
    }
    ReleaseRecordLocks(true);
  }
  if (int rc = TakeLock(true, RecordLockOffset(record), 1); rc != r4success) return rc;
  m_recordLocks.insert(record);
  // What another wrote before the lock was taken is read again.
  if (m_recNo == record && !m_changed && !m_appending) {
    DropReadBuffer();
    return LoadRecord(record);
  }
  return r4success;
}

int Data4::LockAll() {
  if (m_exclusive || m_tableLocked) return r4success;
  if (int rc = TakeLock(true, kTableLock, 0); rc != r4success) return rc;
  m_tableLocked = true;
  DropReadBuffer();
  if (m_recNo >= 1 && !m_eof && !m_changed && !m_appending) return LoadRecord(m_recNo);
  return r4success;
}

int Data4::Unlock() {
  // Buffered writes reach the file before any lock covering them goes.
  int rc = WritePending();
  if (int flushed = FlushWriteBuffer(); rc == r4success) rc = flushed;
  if (m_tableLocked) {
    ReleaseLock(m_dbf, kTableLock, 0);
    m_recordLocks.clear();
  } else {
    ReleaseRecordLocks(false);
  }
  m_tableLocked = m_groupTable = false;
  m_groupRecords.clear();
  return rc;
}

// Whether no other context or process has the table open. Our sharing lock
// becomes a write lock, which keeps new openers out until EndSoleOpener().
bool Data4::SoleOpener() {
  if (m_exclusive) return true;
  return TryLock(m_dbf, true, kShareLock, 1) == LockResult::Taken;
}

void Data4::EndSoleOpener() {
  if (!m_exclusive) TryLock(m_dbf, false, kShareLock, 1);
}

// ---- buffering ---------------------------------------------------------------

int Data4::OptimizeRead(bool on) {
  m_forceRead = on;
  if (!on) DropReadBuffer();
  return r4success;
}

int Data4::OptimizeWrite(bool on) {
  if (!on) {
    if (int rc = FlushWriteBuffer(); rc != r4success) return rc;
  }
  m_forceWrite = on;
  return r4success;
}

// ---- maintenance -------------------------------------------------------------

int Data4::Zap(std::uint32_t first, std::uint32_t last) {
  if (m_readOnly) return m_code.Error(e4readOnly, m_path);
  if (first == 0 || last < first) return m_code.Error(e4parm, m_path);
  if (!m_exclusive && !m_tableLocked) return m_code.Error(e4notLocked, m_path);
  if (int rc = WritePending(); rc != r4success) return rc;
  if (int rc = FlushWriteBuffer(); rc != r4success) return rc;
  if (int rc = BeginHeaderChange(false); rc != r4success) return rc;
  int rc = r4success;
  const std::uint32_t count = m_header.recordCount;
  if (first > count) {
    EndHeaderChange();
    return r4success;
  }
  const std::uint64_t length = m_header.recordLength;
  if (last >= count) {
    // The count first, the file after: a crash between leaves records past
    // the count, which nobody reads and the next append overwrites.
    m_header.recordCount = first - 1;
    rc = WriteHeaderPrefix();
    const std::uint64_t end = m_header.headerLength + std::uint64_t{first - 1} * length;
    const std::uint8_t eof = kEndOfFile;
    if (rc == r4success && (!SetFileSize(m_dbf, end) || !WriteAll(m_dbf, &eof, 1, end))) {
      rc = m_code.Error(e4write, m_path, errno);
    }
  } else if (!SoleOpener()) {
    rc = r4locked;
  } else {
    std::vector<std::uint8_t> kept;
    kept.resize((std::uint64_t{count} - (last - first + 1)) * length);
    std::uint64_t at = 0;
    std::vector<std::uint8_t> bytes(length);
    for (std::uint32_t n = 1; n <= count && rc == r4success; ++n) {
      if (n >= first && n <= last) continue;
      if (!ReadAll(m_dbf, bytes.data(), length, m_header.headerLength + std::uint64_t{n - 1} * length)) {
        rc = m_code.Error(e4read, m_path, errno);
      }
      std::copy(bytes.begin(), bytes.end(), kept.begin() + static_cast<std::ptrdiff_t>(at));
      at += length;
    }
    if (rc == r4success) rc = ReplaceDbf(kept, count - (last - first + 1));
    EndSoleOpener();
  }
  EndHeaderChange();
  DropReadBuffer();
  m_recNo = 0;
  m_eof = m_bof = false;
  if (rc == r4success && IndexActive()) rc = Reindex();
  return rc;
}

void Data4::CloseFiles() {
  m_selected = nullptr;
  m_index.reset();
  m_memo.Close();
  if (m_dbf >= 0) close(m_dbf);
  m_dbf = -1;
  if (m_temporary) {
    unlink(m_path.c_str());
    if (!m_memoPath.empty()) unlink(m_memoPath.c_str());
    if (!m_indexPath.empty()) unlink(m_indexPath.c_str());
    m_temporary = false;
  }
}

int Data4::Close() {
  int rc = r4success;
  if (m_dbf >= 0) {
    rc = m_readOnly ? r4success : WritePending();
    if (int flushed = FlushWriteBuffer(); rc == r4success) rc = flushed;
  }
  CloseFiles();  // the kernel drops every lock of the descriptor
  m_code.Forget(this);
  return rc;
}

}  // namespace tableengine
