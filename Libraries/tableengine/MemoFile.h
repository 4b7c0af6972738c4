#pragma once
// The ".fpt" memo file: a 512-byte header (next free block and block size,
// big-endian) and blocks that each start with a type (1 text, 0 binary) and a
// length. A memo is always written to new blocks at the end and the record is
// pointed at them afterwards, so a write cut short never damages the value a
// record still points to; compaction gives the space back.
//
// Every block number and length read from the file is checked against the
// file's size, so a damaged memo file answers e4memo instead of reading
// anywhere.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tableengine {

constexpr std::size_t kMemoHeaderSize = 512;
constexpr std::size_t kMemoBlockHeaderSize = 8;

class MemoFile {
public:
  MemoFile() = default;
  ~MemoFile();
  MemoFile(const MemoFile&) = delete;
  MemoFile& operator=(const MemoFile&) = delete;

  // Creates a new memo file (replacing one there) with the block size.
  static int Create(const std::string& path, std::uint32_t blockSize);

  // Takes the descriptor over and reads the header. r4success or e4memo.
  int Attach(int fd);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }
  int Descriptor() const { return m_fd; }
  std::uint32_t BlockSize() const { return m_blockSize; }

  // Reads the memo at a block; block 0 is the empty memo.
  int Read(std::uint32_t block, std::vector<std::uint8_t>& data) const;

  // Writes a memo to new blocks at the end and returns the first block
  // (0 for an empty value). The caller holds the table's append lock.
  int Write(const std::uint8_t* data, std::size_t size, bool binary, std::uint32_t& block);

  // The next free block after a crash: never below what the file's length
  // says is in use. The caller holds the append lock.
  int Repair();

private:
  int ReadNextFree(std::uint32_t& next) const;
  int WriteNextFree(std::uint32_t next);
  std::uint32_t FirstBlock() const;

  int m_fd = -1;
  std::uint32_t m_blockSize = 64;
};

}  // namespace tableengine
