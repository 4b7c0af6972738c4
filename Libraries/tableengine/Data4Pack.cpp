// Packing: the records marked deleted leave the table and the index is
// built anew. With the table to itself the pack writes the new files aside
// and renames them in (FileSetReplacement). While others have the table open
// their descriptors must stay valid, so the pack works in place: the packed
// records are first written whole to a journal beside the table, then copied
// over the table; an open that finds a complete journal of a packer that is
// gone copies it again. Either way a crash leaves every live record exactly
// once.
#include "tableengine/ByteOrder.h"
#include "tableengine/Code4.h"
#include "tableengine/Data4.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/FileIo.h"
#include "tableengine/FileLocks.h"
#include "tableengine/Index4.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tableengine {
namespace {

constexpr std::uint8_t kEndOfFile = 0x1A;
// Journal: magic (written last: the commit point), record count, record
// length, then the packed records.
constexpr char kPackMagic[8] = {'P', 'A', 'C', 'K', 'J', 'R', 'N', '1'};
constexpr std::size_t kPackHeader = 16;

std::string PackJournalName(const std::string& dataPath) {
  return dataPath + ".pck";
}

}  // namespace

int Data4::Pack() {
  if (m_readOnly) return m_code.Error(e4readOnly, m_path);
  if (!m_exclusive && !m_tableLocked) return m_code.Error(e4notLocked, m_path);
  if (int rc = WritePending(); rc != r4success) return rc;
  if (int rc = FlushWriteBuffer(); rc != r4success) return rc;
  if (int rc = BeginHeaderChange(false); rc != r4success) return rc;
  int rc = RefreshIndex();
  const std::size_t length = m_header.recordLength;
  std::vector<std::uint8_t> all(std::size_t{m_header.recordCount} * length);
  if (rc == r4success && !all.empty() && !ReadAll(m_dbf, all.data(), all.size(), m_header.headerLength)) {
    rc = m_code.Error(e4read, m_path, errno);
  }
  std::vector<std::uint8_t> kept;
  kept.reserve(all.size());
  std::uint32_t count = 0;
  for (std::size_t at = 0; rc == r4success && at < all.size(); at += length) {
    if (all[at] == '*') continue;
    kept.insert(kept.end(), all.begin() + static_cast<std::ptrdiff_t>(at),
                all.begin() + static_cast<std::ptrdiff_t>(at + length));
    ++count;
  }
  all.clear();
  all.shrink_to_fit();
  // Duplicates among the live records refuse the pack before anything changes.
  const bool built = rc == r4success && IndexActive();
  if (built) rc = BuildTags(m_index->Tags(), kept.data(), count);
  if (rc != r4success) {
    if (built) ForgetPackedTags();
    EndHeaderChange();
    return rc;
  }
  const bool indexed = IndexActive();
  if (SoleOpener()) {
    std::vector<std::uint8_t> index;
    if (indexed) index = m_index->Encode();
    rc = ReplaceDbf(kept, count, indexed ? &index : nullptr);
    EndSoleOpener();
    if (rc == r4success && indexed) {
      // The tags in memory are what the new file holds.
      if (int opened = m_index->Reattach(); opened != r4success) {
        m_selected = nullptr;
        m_selectedName.clear();
        rc = m_code.Error(opened, m_indexPath);
      }
    }
  } else {
    rc = PackInPlace(kept, count);
  }
  // The tags in memory were built for the packed records; a pack that did
  // not happen must not leave them to be saved over the table's index.
  if (rc != r4success && indexed) ForgetPackedTags();
  EndHeaderChange();
  DropReadBuffer();
  m_recNo = 0;
  m_eof = m_bof = false;
  return rc;
}

void Data4::ForgetPackedTags() {
  if (HasIndex() && m_index->Reload(m_header) != r4success) {
    m_selected = nullptr;
    m_selectedName.clear();
    return;
  }
  m_selected = m_selectedName.empty() ? nullptr : m_index->Find(m_selectedName);
}

int Data4::PackInPlace(const std::vector<std::uint8_t>& records, std::uint32_t count) {
  const std::string journal = PackJournalName(m_path);
  int fd = open(journal.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return m_code.Error(e4create, journal, errno);
  std::uint8_t header[kPackHeader] = {};
  StoreLittle<std::uint32_t>(header + 8, count);
  StoreLittle<std::uint16_t>(header + 12, m_header.recordLength);
  bool ok = WriteAll(fd, header, sizeof header, 0) && WriteAll(fd, records.data(), records.size(), kPackHeader) &&
            fdatasync(fd) == 0 && WriteAll(fd, kPackMagic, sizeof kPackMagic, 0) && fdatasync(fd) == 0;
  close(fd);
  // Readers that go from tag entries to records wait until the index that
  // matches the moved records is saved (see Data4Index.cpp). None of them
  // waits for anything while it holds the lock, so waiting here is safe.
  ok = ok && WaitLock(m_dbf, true, kMoveLock, 1) == LockResult::Taken;
  if (!ok) {
    const int error = errno;
    unlink(journal.c_str());
    return m_code.Error(e4write, journal, error);
  }
  int rc = SetWriteMark(true);
  const std::uint64_t end = m_header.headerLength + std::uint64_t{count} * m_header.recordLength;
  if (rc == r4success && !records.empty() && !WriteAll(m_dbf, records.data(), records.size(), m_header.headerLength)) {
    rc = m_code.Error(e4write, m_path, errno);
  }
  if (rc == r4success) {
    m_header.recordCount = count;
    rc = WriteHeaderPrefix();
  }
  const std::uint8_t eof = kEndOfFile;
  if (rc == r4success && (!SetFileSize(m_dbf, end) || !WriteAll(m_dbf, &eof, 1, end))) {
    rc = m_code.Error(e4write, m_path, errno);
  }
  if (rc == r4success && IndexActive()) {
    m_index->MarkChanged();
    rc = SaveIndex();
  }
  if (rc == r4success) {
    m_header.writeMark = RestingMark();
    rc = WriteHeaderPrefix();
  }
  ReleaseLock(m_dbf, kMoveLock, 1);
  // A failed step leaves the journal, which the next open completes.
  if (rc == r4success) unlink(journal.c_str());
  return rc;
}

// At open: a complete journal whose packer is gone (nobody holds the table
// lock) is copied over the table again, with the mark set so that the tags
// are built anew right after; an incomplete one is dropped.
int Data4::RecoverPack() {
  const std::string journal = PackJournalName(m_path);
  if (access(journal.c_str(), F_OK) != 0) return r4success;
  if (!m_exclusive && IsLockedByOthers(m_dbf, kTableLock, 0)) return r4success;
  // Under the append lock, so that no append and no second opener's
  // recovery runs in between.
  if (!m_exclusive && WaitLock(m_dbf, true, kAppendLock, 1) != LockResult::Taken) {
    return m_code.OpenError(e4lock, m_path, errno);
  }
  const int rc = CopyPackJournal(journal);
  if (!m_exclusive) ReleaseLock(m_dbf, kAppendLock, 1);
  return rc;
}

int Data4::CopyPackJournal(const std::string& journal) {
  int fd = open(journal.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return r4success;
  std::uint8_t header[kPackHeader];
  const std::uint64_t size = FileSize(fd);
  bool complete = size >= kPackHeader && ReadAll(fd, header, sizeof header, 0) &&
                  std::memcmp(header, kPackMagic, sizeof kPackMagic) == 0;
  const std::uint32_t count = complete ? LoadLittle<std::uint32_t>(header + 8) : 0;
  const std::uint16_t length = complete ? LoadLittle<std::uint16_t>(header + 12) : 0;
  complete = complete && length == m_header.recordLength &&
             size == kPackHeader + std::uint64_t{count} * length;
  int rc = r4success;
  if (complete) {
    std::vector<std::uint8_t> records(static_cast<std::size_t>(size - kPackHeader));
    if (!ReadAll(fd, records.data(), records.size(), kPackHeader)) rc = m_code.OpenError(e4read, journal, errno);
    const std::uint64_t end = m_header.headerLength + std::uint64_t{count} * length;
    const std::uint8_t eof = kEndOfFile;
    if (rc == r4success && ((!records.empty() && !WriteAll(m_dbf, records.data(), records.size(), m_header.headerLength)) ||
                            !SetFileSize(m_dbf, end) || !WriteAll(m_dbf, &eof, 1, end))) {
      rc = m_code.OpenError(e4write, m_path, errno);
    }
    if (rc == r4success) {
      m_header.recordCount = count;
      m_header.writeMark = 1;
      rc = WriteHeaderPrefix();
    }
  }
  close(fd);
  if (rc == r4success) unlink(journal.c_str());
  return rc;
}

}  // namespace tableengine
