#include "common/recordfile/CRecordFile.h"

#include "platform/FileTime.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

using namespace record_file;

namespace {

std::uint64_t NowAsFileTime() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return FileTimeToUInt64(now);
}

}  // namespace

CRecordFile::~CRecordFile() {
  Close();
}

void CRecordFile::SetMagic(std::uint64_t magic) {
  m_magic = magic;
  if (IsOpen() && m_mode == 0) {
    StoreU64(m_header.data(), magic);
    m_headerChanged = true;
  }
}

void CRecordFile::SetRecordsPerBlock(int count) {
  m_recordsPerBlock = count >= 1 ? count : 1;
}

void CRecordFile::SetCacheLimit(DWORD bytes) {
  m_cacheLimit = bytes;
}

Header CRecordFile::LoadHeader() const {
  return Header::Load(m_header.data());
}

void CRecordFile::StoreHeader(const Header& header) {
  // Only the fixed fields; the reserved bytes and the user header stay.
  std::vector<BYTE> fixed(kHeaderSize);
  header.Store(fixed.data());
  std::memcpy(m_header.data(), fixed.data(), 36);
  m_headerChanged = true;
}

bool CRecordFile::ReadAt(std::uint64_t offset, BYTE* data, std::size_t size) const {
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = pread(m_fd, data + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool CRecordFile::WriteAt(std::uint64_t offset, const BYTE* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t put = pwrite(m_fd, data + done, size - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  m_fileSize = std::max<std::uint64_t>(m_fileSize, offset + size);
  return true;
}

int CRecordFile::Open(const char* path, DWORD mode) {
  Close();
  if (path == nullptr) return kErrorCannotOpen;
  const bool readOnly = (mode & kModeReadOnly) != 0;
  int fd = open(path, (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return kErrorCannotOpen;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return kErrorCannotOpen;
  }
  m_fd = fd;
  m_mode = mode;
  m_path = path;
  struct stat info {};
  if (fstat(m_fd, &info) != 0) {
    CloseFile();
    return kErrorIo;
  }
  m_fileSize = static_cast<std::uint64_t>(info.st_size);
  BYTE fixed[kHeaderSize];
  if (m_fileSize < kHeaderSize || !ReadAt(0, fixed, kHeaderSize)) {
    CloseFile();
    return kErrorIo;
  }
  const Header header = Header::Load(fixed);
  if ((mode & kModeCheckMagic) != 0 && header.magic != m_magic) {
    CloseFile();
    return kErrorMagic;
  }
  if (!header.IsPlausible(m_fileSize)) {
    CloseFile();
    return kErrorIo;
  }
  m_header.assign(fixed, fixed + kHeaderSize);
  m_header.resize(kHeaderSize + static_cast<std::size_t>(header.userHeaderSize));
  if (header.userHeaderSize != 0 &&
      !ReadAt(kHeaderSize, m_header.data() + kHeaderSize, header.userHeaderSize)) {
    CloseFile();
    return kErrorIo;
  }
  if (LoadBlock(header.firstBlockOffset) != kOk) {
    CloseFile();
    return kErrorIo;
  }
  // Record 0 is usually read first; have it cached but unused.
  if (header.recordCount > 0) {
    BYTE* payload = nullptr;
    if (GetRecord(0, &payload, nullptr, nullptr) == kOk) {
      m_cache[0].useCount = 0;
      m_releaseQueue.push_back(0);
    }
  }
  return kOk;
}

int CRecordFile::GetRecordCount() const {
  return IsOpen() ? LoadHeader().recordCount : 0;
}

BlockHead CRecordFile::CurrentBlock() const {
  return BlockHead::Load(m_block.data());
}

void CRecordFile::SetCurrentBlock(const BlockHead& head) {
  head.Store(m_block.data());
  m_blockChanged = true;
}

int CRecordFile::LoadBlock(std::uint64_t offset) {
  if (!m_block.empty() && offset == m_blockOffset) return kOk;
  if (WriteBlockIfChanged() != kOk) return kErrorIo;
  BYTE headBytes[kBlockHeaderSize];
  if (offset > m_fileSize || m_fileSize - offset < kBlockHeaderSize ||
      !ReadAt(offset, headBytes, kBlockHeaderSize)) {
    return kErrorIo;
  }
  const BlockHead head = BlockHead::Load(headBytes);
  if (!head.IsPlausible(offset, m_fileSize)) return kErrorIo;
  std::vector<BYTE> block(static_cast<std::size_t>(head.ByteSize()));
  if (!ReadAt(offset, block.data(), block.size())) return kErrorIo;
  m_block.swap(block);
  m_blockOffset = offset;
  m_blockChanged = false;
  return kOk;
}

int CRecordFile::SelectBlockFor(int index) {
  const Header header = LoadHeader();
  if (index < 0 || index >= header.recordCount) return kErrorIo;
  if (!m_block.empty() && CurrentBlock().Covers(index)) return kOk;
  std::uint64_t offset = header.firstBlockOffset;
  const std::uint64_t maxBlocks = MaxBlocks(m_fileSize);
  for (std::uint64_t visited = 0; visited < maxBlocks; ++visited) {
    if (LoadBlock(offset) != kOk) return kErrorIo;
    const BlockHead head = CurrentBlock();
    if (head.last == -1 || head.last >= index) return head.Covers(index) ? kOk : kErrorIo;
    if (head.next == 0) return kErrorIo;
    offset = head.next;
  }
  return kErrorIo;  // the chain loops
}

int CRecordFile::SelectLastBlock() {
  std::uint64_t offset = LoadHeader().firstBlockOffset;
  if (!m_block.empty() && CurrentBlock().next == 0) return kOk;
  const std::uint64_t maxBlocks = MaxBlocks(m_fileSize);
  for (std::uint64_t visited = 0; visited < maxBlocks; ++visited) {
    if (LoadBlock(offset) != kOk) return kErrorIo;
    const BlockHead head = CurrentBlock();
    if (head.next == 0) return kOk;
    offset = head.next;
  }
  return kErrorIo;
}

int CRecordFile::ReadEntry(int index, Entry& entry) {
  if (SelectBlockFor(index) != kOk) return kErrorIo;
  const BlockHead head = CurrentBlock();
  entry = Entry::Load(m_block.data() + kBlockHeaderSize +
                      static_cast<std::size_t>(index - head.first) * kEntrySize);
  return kOk;
}

int CRecordFile::WriteEntry(int index, const Entry& entry) {
  if (SelectBlockFor(index) != kOk) return kErrorIo;
  const BlockHead head = CurrentBlock();
  entry.Store(m_block.data() + kBlockHeaderSize +
              static_cast<std::size_t>(index - head.first) * kEntrySize);
  m_blockChanged = true;
  return kOk;
}

int CRecordFile::WriteHeaderIfChanged() {
  if (!m_headerChanged) return kOk;
  if (ReadOnly()) {
    m_headerChanged = false;
    return kOk;
  }
  if (!WriteAt(0, m_header.data(), m_header.size())) return kErrorIo;
  m_headerChanged = false;
  return kOk;
}

int CRecordFile::WriteBlockIfChanged() {
  if (!m_blockChanged) return kOk;
  if (ReadOnly()) {
    m_blockChanged = false;
    return kOk;
  }
  // The header goes first, so the file never names a block it has not got.
  if (WriteHeaderIfChanged() != kOk) return kErrorIo;
  if (!WriteAt(m_blockOffset, m_block.data(), m_block.size())) return kErrorIo;
  m_blockChanged = false;
  return kOk;
}

int CRecordFile::WriteBackRecordsInUse() {
  int result = kOk;
  if (ReadOnly()) return result;
  for (auto& [index, record] : m_cache) {
    if (record.useCount != 0 && WriteRecord(index) != kOk && result == kOk) result = kErrorIo;
  }
  return result;
}

int CRecordFile::Flush() {
  if (!IsOpen() || ReadOnly()) return kOk;
  int result = WriteBackRecordsInUse();
  int headers = WriteHeaderIfChanged();
  if (headers == kOk) headers = WriteBlockIfChanged();
  return result != kOk ? result : headers;
}

int CRecordFile::Close() {
  if (!IsOpen()) return kOk;
  int result = WriteBackRecordsInUse();
  m_cache.clear();
  m_releaseQueue.clear();
  m_cachedBytes = 0;
  int block = WriteBlockIfChanged();
  int header = WriteHeaderIfChanged();
  if (result == kOk) result = block != kOk ? block : header;
  CloseFile();
  return result;
}

void CRecordFile::CloseFile() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
  m_header.clear();
  m_block.clear();
  m_blockOffset = 0;
  m_headerChanged = false;
  m_blockChanged = false;
  m_cache.clear();
  m_releaseQueue.clear();
  m_cachedBytes = 0;
  m_fileSize = 0;
  m_path.clear();
}

int CRecordFile::GetUserHeader(BYTE** userHeader, DWORD* size) {
  if (!IsOpen()) return kErrorNotOpen;
  const DWORD userSize = LoadHeader().userHeaderSize;
  if (userHeader != nullptr) *userHeader = userSize != 0 ? m_header.data() + kHeaderSize : nullptr;
  if (size != nullptr) *size = userSize;
  m_headerChanged = true;
  return kOk;
}

void CRecordFile::DropFromCache(int index) {
  auto found = m_cache.find(index);
  if (found == m_cache.end()) return;
  m_cachedBytes -= found->second.length;
  m_cache.erase(found);
}

void CRecordFile::TrimCache() {
  while (m_cachedBytes > m_cacheLimit && !m_releaseQueue.empty()) {
    int index = m_releaseQueue.front();
    m_releaseQueue.pop_front();
    auto found = m_cache.find(index);
    if (found != m_cache.end() && found->second.useCount == 0) DropFromCache(index);
  }
}

int CRecordFile::GetRecord(int index, BYTE** payload, DWORD* value, DWORD* length) {
  if (!IsOpen()) return kErrorNotOpen;
  if (index < 0 || index >= LoadHeader().recordCount) return kErrorIo;
  auto found = m_cache.find(index);
  if (found == m_cache.end()) {
    Entry entry;
    if (ReadEntry(index, entry) != kOk) return kErrorIo;
    if (entry.IsFree()) return kErrorNoRecord;
    const Header header = LoadHeader();
    if (!entry.IsPlausible(header.firstBlockOffset + kBlockHeaderSize, m_fileSize)) return kErrorIo;
    TrimCache();
    const std::size_t size = kRecordHeaderSize + static_cast<std::size_t>(entry.length);
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size]);
    if (buffer == nullptr || !ReadAt(entry.offset, buffer.get(), size)) return kErrorIo;
    if (!ReadOnly()) StoreU64(buffer.get() + 4, NowAsFileTime());
    CachedRecord& record = m_cache[index];
    record.buffer = std::move(buffer);
    record.length = entry.length;
    record.offset = entry.offset;
    record.useCount = 0;
    m_cachedBytes += entry.length;
    found = m_cache.find(index);
  }
  CachedRecord& record = found->second;
  if (record.useCount == UINT16_MAX) return kErrorIo;
  ++record.useCount;
  if (payload != nullptr) *payload = record.buffer.get() + kRecordHeaderSize;
  if (value != nullptr) *value = LoadU32(record.buffer.get());
  if (length != nullptr) *length = record.length;
  return kOk;
}

int CRecordFile::ReleaseRecord(int index, BOOL write) {
  auto found = m_cache.find(index);
  if (found != m_cache.end() && found->second.useCount > 0) {
    if (--found->second.useCount == 0) m_releaseQueue.push_back(index);
    if (write) WriteRecord(index);
  }
  TrimCache();
  return kOk;
}

int CRecordFile::WriteRecord(int index) {
  if (!IsOpen() || ReadOnly()) return kOk;
  auto found = m_cache.find(index);
  if (found == m_cache.end()) return kOk;
  const CachedRecord& record = found->second;
  return WriteAt(record.offset, record.buffer.get(), kRecordHeaderSize + record.length) ? kOk
                                                                                          : kErrorIo;
}

int CRecordFile::TakeFreeRecord(DWORD length, Entry& taken) {
  Header header = LoadHeader();
  const std::uint32_t dataStart = header.firstBlockOffset + kBlockHeaderSize;
  int index = header.freeFirst;
  // Each record can be on the list once, and the file cannot hold more
  // entries than its size allows; more steps mean a loop.
  const std::uint64_t maxSteps =
      std::min<std::uint64_t>(static_cast<std::uint64_t>(header.recordCount), m_fileSize / kEntrySize + 1);
  for (std::uint64_t steps = 0; index >= 0 && steps < maxSteps; ++steps) {
    if (index >= header.recordCount) return -1;
    Entry entry;
    if (ReadEntry(index, entry) != kOk || !entry.IsFree()) return -1;
    const bool linksValid = entry.nextFree >= -1 && entry.nextFree < header.recordCount &&
                            entry.previousFree >= -1 && entry.previousFree < header.recordCount;
    if (!linksValid) return -1;
    const std::uint64_t usedEnd = std::min<std::uint64_t>(header.endOfUsed, m_fileSize);
    const bool placeValid = entry.offset >= dataStart && entry.reserved >= kRecordHeaderSize &&
                            static_cast<std::uint64_t>(entry.offset) + entry.reserved <= usedEnd;
    if (placeValid && entry.reserved - kRecordHeaderSize >= length) {
      if (entry.previousFree >= 0) {
        Entry previous;
        if (ReadEntry(entry.previousFree, previous) != kOk) return -1;
        previous.nextFree = entry.nextFree;
        if (WriteEntry(entry.previousFree, previous) != kOk) return -1;
      }
      if (entry.nextFree >= 0) {
        Entry next;
        if (ReadEntry(entry.nextFree, next) != kOk) return -1;
        next.previousFree = entry.previousFree;
        if (WriteEntry(entry.nextFree, next) != kOk) return -1;
      }
      if (header.freeFirst == index) header.freeFirst = entry.nextFree;
      if (header.freeLast == index) header.freeLast = entry.previousFree;
      StoreHeader(header);
      entry.length = length;
      entry.nextFree = -1;
      entry.previousFree = -1;
      if (WriteEntry(index, entry) != kOk) return -1;
      taken = entry;
      return index;
    }
    index = entry.nextFree;
  }
  return -1;
}

int CRecordFile::AddRecord(const BYTE* data, DWORD value, DWORD length) {
  if (!IsOpen()) return kErrorNotOpen;
  if (ReadOnly()) return kErrorReadOnly;
  // A payload length of 0 marks a free record, so it cannot be stored.
  if (data == nullptr || length == 0) return kErrorIo;
  Entry entry;
  int index = TakeFreeRecord(length, entry);
  if (index < 0) {
    Header header = LoadHeader();
    // The used space always ends inside the file; a header that says
    // otherwise is damaged, and appending there would grow the file by a
    // hole of any size.
    if (header.recordCount == INT32_MAX || header.endOfUsed > m_fileSize) return kErrorIo;
    const std::uint64_t recordEnd =
        static_cast<std::uint64_t>(header.endOfUsed) + kRecordHeaderSize + length;
    index = header.recordCount;
    if (SelectLastBlock() != kOk) return kErrorIo;
    BlockHead last = CurrentBlock();
    if (static_cast<std::int64_t>(last.first) + last.capacity - 1 < index) {
      BlockHead added;
      added.capacity = m_recordsPerBlock;
      added.first = index;
      added.last = index - 1;
      added.next = 0;
      const std::uint64_t blockOffset = header.endOfUsed;
      if (blockOffset + added.ByteSize() + kRecordHeaderSize + length > UINT32_MAX) return kErrorIo;
      last.next = static_cast<std::uint32_t>(blockOffset);
      SetCurrentBlock(last);
      header.endOfUsed = static_cast<std::uint32_t>(blockOffset + added.ByteSize());
      StoreHeader(header);
      if (WriteBlockIfChanged() != kOk) return kErrorIo;
      std::vector<BYTE> block(static_cast<std::size_t>(added.ByteSize()), 0);
      added.Store(block.data());
      m_block.swap(block);
      m_blockOffset = blockOffset;
      m_blockChanged = true;
      // The new block must exist in the file before anything points past it.
      if (WriteBlockIfChanged() != kOk) return kErrorIo;
    } else if (recordEnd > UINT32_MAX) {
      return kErrorIo;
    }
    last = CurrentBlock();
    last.last = index;
    SetCurrentBlock(last);
    header.recordCount = index + 1;
    entry.offset = header.endOfUsed;
    entry.reserved = kRecordHeaderSize + length;
    entry.length = length;
    entry.nextFree = -1;
    entry.previousFree = -1;
    header.endOfUsed += kRecordHeaderSize + length;
    StoreHeader(header);
    if (WriteEntry(index, entry) != kOk) return kErrorIo;
  }
  std::vector<BYTE> record(kRecordHeaderSize + static_cast<std::size_t>(length), 0);
  StoreU32(record.data(), value);
  StoreU64(record.data() + 4, NowAsFileTime());
  std::memcpy(record.data() + kRecordHeaderSize, data, length);
  if (!WriteAt(entry.offset, record.data(), record.size())) return kErrorIo;
  m_headerChanged = true;
  m_blockChanged = true;
  return index;
}

int CRecordFile::DeleteRecord(int index) {
  if (!IsOpen()) return kErrorNotOpen;
  if (ReadOnly()) return kErrorReadOnly;
  Header header = LoadHeader();
  if (index < 0 || index >= header.recordCount) return kErrorNoRecord;
  Entry entry;
  if (ReadEntry(index, entry) != kOk) return kErrorIo;
  if (entry.IsFree()) return kErrorNoRecord;
  entry.length = 0;
  if (header.recordCount == index + 1) {
    entry.nextFree = -1;
    entry.previousFree = -1;
    if (WriteEntry(index, entry) != kOk) return kErrorIo;
    BlockHead block = CurrentBlock();
    block.last -= 1;
    SetCurrentBlock(block);
    header.recordCount -= 1;
    StoreHeader(header);
  } else {
    const int oldFirst = header.freeFirst;
    if (oldFirst >= 0 && oldFirst < header.recordCount && oldFirst != index) {
      Entry first;
      if (ReadEntry(oldFirst, first) != kOk) return kErrorIo;
      first.previousFree = index;
      if (WriteEntry(oldFirst, first) != kOk) return kErrorIo;
    }
    entry.nextFree = oldFirst;
    entry.previousFree = -1;
    if (WriteEntry(index, entry) != kOk) return kErrorIo;
    header.freeFirst = index;
    StoreHeader(header);
  }
  DropFromCache(index);
  return kOk;
}
