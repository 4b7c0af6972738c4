#include "common/recordfile/CMappedRecordFile.h"

#include "platform/FileTime.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

using namespace record_file;

namespace {

int OpenLocked(const char* path, int flags) {
  int fd = open(path, flags | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

CMappedRecordFile::~CMappedRecordFile() {
  Close();
}

void CMappedRecordFile::SetMagic(std::uint64_t magic) {
  m_magic = magic;
  if (IsOpen() && m_mode == 0) StoreU64(m_view, magic);
}

bool CMappedRecordFile::Map(std::uint64_t size, bool writable) {
  if (size == 0) return false;
  void* view = mmap(nullptr, size, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED,
                    m_fd, 0);
  if (view == MAP_FAILED) return false;
  m_view = static_cast<BYTE*>(view);
  m_size = size;
  return true;
}

int CMappedRecordFile::Create(const char* path, DWORD userHeaderSize) {
  Close();
  if (path == nullptr) return kErrorCannotOpen;
  const std::uint64_t blockStart = static_cast<std::uint64_t>(kHeaderSize) + userHeaderSize;
  BlockHead block;
  block.capacity = m_recordsPerBlock;
  const std::uint64_t length = blockStart + block.ByteSize();
  if (length > UINT32_MAX) return kErrorCannotOpen;
  m_fd = OpenLocked(path, O_RDWR | O_CREAT);
  if (m_fd < 0) return kErrorCannotOpen;
  struct stat info {};
  if (fstat(m_fd, &info) != 0 ||
      (static_cast<std::uint64_t>(info.st_size) < length && ftruncate(m_fd, static_cast<off_t>(length)) != 0) ||
      !Map(length, true)) {
    Close();
    return kErrorCannotOpen;
  }
  m_path = path;
  m_mode = 0;
  Header header;
  header.magic = m_magic;
  header.firstBlockOffset = static_cast<std::uint32_t>(blockStart);
  header.endOfUsed = static_cast<std::uint32_t>(length);
  header.userHeaderSize = userHeaderSize;
  header.Store(m_view);
  BYTE* blockBytes = m_view + blockStart;
  std::memset(blockBytes, 0, block.ByteSize());
  block.Store(blockBytes);
  return kOk;
}

int CMappedRecordFile::Open(const char* path, DWORD mode) {
  Close();
  if (path == nullptr) return kErrorIo;
  const bool readOnly = (mode & kModeReadOnly) != 0;
  m_fd = OpenLocked(path, readOnly ? O_RDONLY : O_RDWR);
  struct stat info {};
  if (m_fd < 0 || fstat(m_fd, &info) != 0 || static_cast<std::uint64_t>(info.st_size) < kHeaderSize ||
      !Map(static_cast<std::uint64_t>(info.st_size), !readOnly)) {
    Close();
    return kErrorIo;
  }
  if ((mode & kModeCheckMagic) != 0 && LoadU64(m_view) != m_magic) {
    Close();
    return kErrorIo;
  }
  m_path = path;
  m_mode = mode;
  return kOk;
}

int CMappedRecordFile::FindEntry(int index, Entry& entry) const {
  const Header header = Header::Load(m_view);
  if (!header.IsPlausible(m_size)) return kErrorIo;
  if (index < 0 || index >= header.recordCount) return kErrorNoRecord;
  std::uint64_t offset = header.firstBlockOffset;
  const std::uint64_t maxBlocks = MaxBlocks(m_size);
  for (std::uint64_t visited = 0; visited < maxBlocks; ++visited) {
    if (offset > m_size || m_size - offset < kBlockHeaderSize) return kErrorIo;
    const BlockHead block = BlockHead::Load(m_view + offset);
    if (!block.IsPlausible(offset, m_size)) return kErrorIo;
    if (block.last == -1 || block.last >= index) {
      if (!block.Covers(index)) return kErrorNoRecord;
      entry = Entry::Load(m_view + offset + kBlockHeaderSize +
                          static_cast<std::uint64_t>(index - block.first) * kEntrySize);
      if (entry.IsFree()) return kErrorNoRecord;
      return entry.IsPlausible(header.firstBlockOffset + kBlockHeaderSize, m_size) ? kOk : kErrorIo;
    }
    if (block.next == 0) return kErrorNoRecord;
    offset = block.next;
  }
  return kErrorIo;  // the chain loops
}

int CMappedRecordFile::GetRecord(int index, const BYTE** payload, DWORD* value, DWORD* length) {
  if (!IsOpen()) return kErrorNotOpen;
  Entry entry;
  int result = FindEntry(index, entry);
  if (result != kOk) return result;
  BYTE* record = m_view + entry.offset;
  if (payload != nullptr) *payload = record + kRecordHeaderSize;
  if (value != nullptr) *value = LoadU32(record);
  if (length != nullptr) *length = entry.length;
  if ((m_mode & kModeReadOnly) == 0) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    StoreU64(record + 4, FileTimeToUInt64(now));
  }
  return kOk;
}

const BYTE* CMappedRecordFile::GetUserHeader(DWORD* size) const {
  if (size != nullptr) *size = 0;
  if (!IsOpen()) return nullptr;
  const Header header = Header::Load(m_view);
  if (!header.IsPlausible(m_size) || header.userHeaderSize == 0) return nullptr;
  if (size != nullptr) *size = header.userHeaderSize;
  return m_view + kHeaderSize;
}

int CMappedRecordFile::Close() {
  if (m_view != nullptr) {
    munmap(m_view, m_size);
    m_view = nullptr;
  }
  m_size = 0;
  if (m_fd >= 0) {
    close(m_fd);
    m_fd = -1;
  }
  m_path.clear();
  return kOk;
}
