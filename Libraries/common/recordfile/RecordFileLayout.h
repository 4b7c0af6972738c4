#pragma once
// The on-disk layout of record files, read and written field by field in
// little-endian order, and the checks that keep a damaged file from sending
// a reader outside the file.
//
//   header (260 bytes) | user header | index block | records and blocks ...
//   index block: capacity, first, last, next offset, then 20-byte entries
//   record: 32-byte record header (value, FILETIME, 20 zero bytes), payload
#include "platform/WinTypes.h"

#include <cstdint>

namespace record_file {

constexpr std::uint64_t kDefaultMagic = 0x7E51F0B3946E2B18ULL;
constexpr DWORD kHeaderSize = 260;
constexpr DWORD kBlockHeaderSize = 16;
constexpr DWORD kEntrySize = 20;
constexpr DWORD kRecordHeaderSize = 32;
constexpr int kDefaultRecordsPerBlock = 200;

// Result codes of both record-file classes.
constexpr int kOk = 0;
constexpr int kErrorIo = -1;          // read/write failed, out of range, damaged, not found
constexpr int kErrorNotOpen = -2;
constexpr int kErrorCannotOpen = -3;
constexpr int kErrorMagic = -4;
constexpr int kErrorNoRecord = -5;    // no such record, or the record is free
constexpr int kErrorReadOnly = -6;

// Open mode bits.
constexpr DWORD kModeReadOnly = 1;
constexpr DWORD kModeCheckMagic = 2;

std::uint32_t LoadU32(const BYTE* p);
std::int32_t LoadI32(const BYTE* p);
std::uint64_t LoadU64(const BYTE* p);
void StoreU32(BYTE* p, std::uint32_t value);
void StoreI32(BYTE* p, std::int32_t value);
void StoreU64(BYTE* p, std::uint64_t value);

struct Header {
  std::uint64_t magic = kDefaultMagic;
  std::int32_t recordCount = 0;
  std::uint32_t firstBlockOffset = 0;
  std::int32_t freeFirst = -1;
  std::int32_t freeLast = -1;
  std::uint32_t endOfUsed = 0;
  std::uint32_t userHeaderSize = 0;
  std::uint32_t userHeaderOffset = kHeaderSize;

  static Header Load(const BYTE* bytes);  // kHeaderSize bytes
  void Store(BYTE* bytes) const;          // kHeaderSize bytes; reserved bytes zeroed

  // Whether the fields describe a file of fileSize bytes that can be read
  // safely: the user header and the first index block's head lie inside it,
  // counts and free-list ends are in range.
  bool IsPlausible(std::uint64_t fileSize) const;
};

struct BlockHead {
  std::int32_t capacity = kDefaultRecordsPerBlock;
  std::int32_t first = 0;
  std::int32_t last = -1;
  std::uint32_t next = 0;

  static BlockHead Load(const BYTE* bytes);
  void Store(BYTE* bytes) const;

  // Bytes of a block of this capacity.
  std::uint64_t ByteSize() const;
  // Whether a block with this head at offset fits a file of fileSize bytes
  // and its first/last/capacity agree.
  bool IsPlausible(std::uint64_t offset, std::uint64_t fileSize) const;
  bool Covers(std::int32_t index) const { return index >= first && index <= last; }
};

struct Entry {
  std::uint32_t offset = 0;
  std::uint32_t reserved = 0;
  std::uint32_t length = 0;
  std::int32_t nextFree = -1;
  std::int32_t previousFree = -1;

  static Entry Load(const BYTE* bytes);
  void Store(BYTE* bytes) const;

  bool IsFree() const { return length == 0; }
  // Whether the record this entry points to (header and payload) lies inside
  // a file of fileSize bytes, behind the first index block's head, within
  // its reserved space.
  bool IsPlausible(std::uint32_t dataStart, std::uint64_t fileSize) const;
};

// Chains longer than this many blocks cannot exist in a file of fileSize
// bytes; following more means a loop.
std::uint64_t MaxBlocks(std::uint64_t fileSize);

}  // namespace record_file
