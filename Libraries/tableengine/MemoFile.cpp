#include "tableengine/MemoFile.h"

#include "tableengine/ByteOrder.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tableengine {
namespace {

constexpr std::uint32_t kTextBlock = 1;
constexpr std::uint32_t kBinaryBlock = 0;

}  // namespace

MemoFile::~MemoFile() {
  Close();
}

int MemoFile::Create(const std::string& path, std::uint32_t blockSize) {
  if (blockSize == 0 || blockSize > 0xFFFF) return e4parm;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return e4create;
  std::vector<std::uint8_t> header(kMemoHeaderSize, 0);
  const std::uint32_t first = static_cast<std::uint32_t>((kMemoHeaderSize + blockSize - 1) / blockSize);
  StoreBig32(&header[0], first);
  header[6] = static_cast<std::uint8_t>(blockSize >> 8);
  header[7] = static_cast<std::uint8_t>(blockSize);
  const bool written = WriteAll(fd, header.data(), header.size(), 0);
  close(fd);
  return written ? r4success : e4write;
}

int MemoFile::Attach(int fd) {
  Close();
  m_fd = fd;
  std::uint8_t header[8];
  if (!ReadAll(m_fd, header, sizeof header, 0)) return e4memo;
  m_blockSize = (std::uint32_t{header[6]} << 8) | header[7];
  if (m_blockSize == 0) return e4memo;
  return r4success;
}

void MemoFile::Close() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
}

std::uint32_t MemoFile::FirstBlock() const {
  return static_cast<std::uint32_t>((kMemoHeaderSize + m_blockSize - 1) / m_blockSize);
}

int MemoFile::Read(std::uint32_t block, std::vector<std::uint8_t>& data) const {
  data.clear();
  if (block == 0) return r4success;
  if (m_fd < 0 || block < FirstBlock()) return e4memo;
  const std::uint64_t offset = std::uint64_t{block} * m_blockSize;
  const std::uint64_t fileSize = FileSize(m_fd);
  std::uint8_t blockHeader[kMemoBlockHeaderSize];
  if (offset + kMemoBlockHeaderSize > fileSize || !ReadAll(m_fd, blockHeader, sizeof blockHeader, offset)) {
    return e4memo;
  }
  const std::uint32_t length = LoadBig32(blockHeader + 4);
  if (length > fileSize - offset - kMemoBlockHeaderSize) return e4memo;
  data.resize(length);
  if (length != 0 && !ReadAll(m_fd, data.data(), length, offset + kMemoBlockHeaderSize)) {
    data.clear();
    return e4memo;
  }
  return r4success;
}

int MemoFile::ReadNextFree(std::uint32_t& next) const {
  std::uint8_t bytes[4];
  if (!ReadAll(m_fd, bytes, sizeof bytes, 0)) return e4memo;
  next = LoadBig32(bytes);
  if (next < FirstBlock()) next = FirstBlock();
  // Blocks are written before the header counts them, so a next block
  // beyond the end of the file is damage; writing there would scatter the
  // file over the disk.
  const std::uint64_t end = (FileSize(m_fd) + m_blockSize - 1) / m_blockSize;
  if (next > end && end >= FirstBlock()) next = static_cast<std::uint32_t>(end);
  return r4success;
}

int MemoFile::WriteNextFree(std::uint32_t next) {
  std::uint8_t bytes[4];
  StoreBig32(bytes, next);
  return WriteAll(m_fd, bytes, sizeof bytes, 0) ? r4success : e4write;
}

int MemoFile::Write(const std::uint8_t* data, std::size_t size, bool binary, std::uint32_t& block) {
  block = 0;
  if (size == 0) return r4success;
  if (m_fd < 0) return e4memo;
  if (size > 0xFFFFFFFFu - kMemoBlockHeaderSize) return e4parm;
  std::uint32_t next = 0;
  if (int rc = ReadNextFree(next); rc != r4success) return rc;
  const std::uint64_t blocks = (size + kMemoBlockHeaderSize + m_blockSize - 1) / m_blockSize;
  if (std::uint64_t{next} + blocks > 0xFFFFFFFFu) return e4memo;  // block numbers are 32-bit
  std::vector<std::uint8_t> bytes(blocks * m_blockSize, 0);
  StoreBig32(&bytes[0], binary ? kBinaryBlock : kTextBlock);
  StoreBig32(&bytes[4], static_cast<std::uint32_t>(size));
  std::copy(data, data + size, bytes.begin() + kMemoBlockHeaderSize);
  // The blocks first, the header after: a write cut short leaves blocks no
  // record points to, which the next write reuses.
  if (!WriteAll(m_fd, bytes.data(), bytes.size(), std::uint64_t{next} * m_blockSize)) return e4write;
  if (int rc = WriteNextFree(static_cast<std::uint32_t>(next + blocks)); rc != r4success) return rc;
  block = next;
  return r4success;
}

int MemoFile::Repair() {
  std::uint32_t next = 0;
  if (int rc = ReadNextFree(next); rc != r4success) return rc;
  const std::uint64_t used = (FileSize(m_fd) + m_blockSize - 1) / m_blockSize;
  if (used > next && used <= 0xFFFFFFFFu) return WriteNextFree(static_cast<std::uint32_t>(used));
  return r4success;
}

}  // namespace tableengine
