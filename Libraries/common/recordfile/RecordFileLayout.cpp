#include "common/recordfile/RecordFileLayout.h"

#include <cstring>

namespace record_file {

std::uint32_t LoadU32(const BYTE* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t LoadI32(const BYTE* p) {
  return static_cast<std::int32_t>(LoadU32(p));
}

std::uint64_t LoadU64(const BYTE* p) {
  return static_cast<std::uint64_t>(LoadU32(p)) | (static_cast<std::uint64_t>(LoadU32(p + 4)) << 32);
}

void StoreU32(BYTE* p, std::uint32_t value) {
  p[0] = static_cast<BYTE>(value);
  p[1] = static_cast<BYTE>(value >> 8);
  p[2] = static_cast<BYTE>(value >> 16);
  p[3] = static_cast<BYTE>(value >> 24);
}

void StoreI32(BYTE* p, std::int32_t value) {
  StoreU32(p, static_cast<std::uint32_t>(value));
}

void StoreU64(BYTE* p, std::uint64_t value) {
  StoreU32(p, static_cast<std::uint32_t>(value));
  StoreU32(p + 4, static_cast<std::uint32_t>(value >> 32));
}

Header Header::Load(const BYTE* b) {
  Header h;
  h.magic = LoadU64(b);
  h.recordCount = LoadI32(b + 8);
  h.firstBlockOffset = LoadU32(b + 12);
  h.freeFirst = LoadI32(b + 16);
  h.freeLast = LoadI32(b + 20);
  h.endOfUsed = LoadU32(b + 24);
  h.userHeaderSize = LoadU32(b + 28);
  h.userHeaderOffset = LoadU32(b + 32);
  return h;
}

void Header::Store(BYTE* b) const {
  std::memset(b, 0, kHeaderSize);
  StoreU64(b, magic);
  StoreI32(b + 8, recordCount);
  StoreU32(b + 12, firstBlockOffset);
  StoreI32(b + 16, freeFirst);
  StoreI32(b + 20, freeLast);
  StoreU32(b + 24, endOfUsed);
  StoreU32(b + 28, userHeaderSize);
  StoreU32(b + 32, userHeaderOffset);
}

bool Header::IsPlausible(std::uint64_t fileSize) const {
  const std::uint64_t blockStart = static_cast<std::uint64_t>(kHeaderSize) + userHeaderSize;
  return userHeaderOffset == kHeaderSize && firstBlockOffset == blockStart &&
         blockStart + kBlockHeaderSize <= fileSize && recordCount >= 0 &&
         freeFirst >= -1 && freeFirst < recordCount && freeLast >= -1 &&
         freeLast < recordCount && endOfUsed >= blockStart + kBlockHeaderSize;
}

BlockHead BlockHead::Load(const BYTE* b) {
  BlockHead h;
  h.capacity = LoadI32(b);
  h.first = LoadI32(b + 4);
  h.last = LoadI32(b + 8);
  h.next = LoadU32(b + 12);
  return h;
}

void BlockHead::Store(BYTE* b) const {
  StoreI32(b, capacity);
  StoreI32(b + 4, first);
  StoreI32(b + 8, last);
  StoreU32(b + 12, next);
}

std::uint64_t BlockHead::ByteSize() const {
  return kBlockHeaderSize + static_cast<std::uint64_t>(capacity > 0 ? capacity : 0) * kEntrySize;
}

bool BlockHead::IsPlausible(std::uint64_t offset, std::uint64_t fileSize) const {
  if (capacity <= 0 || first < 0) return false;
  if (offset > fileSize || ByteSize() > fileSize - offset) return false;
  // In use: first .. last, at most capacity entries (last = first - 1 when empty).
  const std::int64_t used = static_cast<std::int64_t>(last) - first + 1;
  return used >= 0 && used <= capacity;
}

Entry Entry::Load(const BYTE* b) {
  Entry e;
  e.offset = LoadU32(b);
  e.reserved = LoadU32(b + 4);
  e.length = LoadU32(b + 8);
  e.nextFree = LoadI32(b + 12);
  e.previousFree = LoadI32(b + 16);
  return e;
}

void Entry::Store(BYTE* b) const {
  StoreU32(b, offset);
  StoreU32(b + 4, reserved);
  StoreU32(b + 8, length);
  StoreI32(b + 12, nextFree);
  StoreI32(b + 16, previousFree);
}

bool Entry::IsPlausible(std::uint32_t dataStart, std::uint64_t fileSize) const {
  const std::uint64_t needed = static_cast<std::uint64_t>(kRecordHeaderSize) + length;
  return offset >= dataStart && needed <= reserved &&
         static_cast<std::uint64_t>(offset) + needed <= fileSize;
}

std::uint64_t MaxBlocks(std::uint64_t fileSize) {
  return fileSize / (kBlockHeaderSize + kEntrySize) + 1;
}

}  // namespace record_file
