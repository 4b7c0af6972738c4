#include "tableengine/CdxPage.h"

#include "tableengine/ByteOrder.h"

#include <algorithm>
#include <bit>

namespace tableengine {
namespace {

constexpr std::size_t kNodeHeader = 12;
constexpr std::size_t kLeafHeader = 24;

std::size_t Trailing(const std::string& key, char fill) {
  std::size_t count = 0;
  while (count < key.size() && key[key.size() - 1 - count] == fill) ++count;
  return count;
}

std::size_t Shared(const std::string& a, const std::string& b) {
  std::size_t count = 0;
  while (count < a.size() && count < b.size() && a[count] == b[count]) ++count;
  return count;
}

}  // namespace

CdxLeafPacking CdxPackingFor(std::size_t keyLength, std::uint32_t maxRecord) {
  CdxLeafPacking packing;
  packing.countBits = static_cast<unsigned>(std::bit_width(keyLength));
  const unsigned needed = std::max(1u, static_cast<unsigned>(std::bit_width(maxRecord)));
  packing.entryBytes = (needed + 2 * packing.countBits + 7) / 8;
  packing.recordBits = packing.entryBytes * 8 - 2 * packing.countBits;
  return packing;
}

std::size_t CdxWriteLeaf(const CdxEntry* entries, std::size_t count, std::size_t keyLength, bool character,
                         const CdxLeafPacking& packing, std::uint8_t* bytes) {
  std::fill_n(bytes, kCdxPageSize, 0);
  const char fill = character ? ' ' : '\0';
  std::size_t infoEnd = kLeafHeader;
  std::size_t keyStart = kCdxPageSize;
  std::size_t written = 0;
  const std::string* previous = nullptr;
  std::size_t previousTrail = 0;
  while (written < count) {
    const CdxEntry& entry = entries[written];
    const std::size_t trail = character ? Trailing(entry.key, fill) : 0;
    std::size_t dup = previous ? Shared(*previous, entry.key) : 0;
    // Readers differ in what they fill a trailing run with, so a shared
    // part never reaches into the previous key's trailing blanks.
    dup = std::min({dup, keyLength - trail, keyLength - previousTrail});
    const std::size_t stored = keyLength - dup - trail;
    if (infoEnd + packing.entryBytes + stored > keyStart) break;
    const std::uint64_t info = entry.record | (std::uint64_t{dup} << packing.recordBits) |
                               (std::uint64_t{trail} << (packing.recordBits + packing.countBits));
    for (unsigned i = 0; i < packing.entryBytes; ++i) bytes[infoEnd + i] = static_cast<std::uint8_t>(info >> (8 * i));
    infoEnd += packing.entryBytes;
    keyStart -= stored;
    std::copy_n(entry.key.begin() + static_cast<std::ptrdiff_t>(dup), stored, bytes + keyStart);
    previous = &entry.key;
    previousTrail = trail;
    ++written;
  }
  StoreLittle<std::uint16_t>(bytes, kCdxAttributeLeaf);
  StoreLittle<std::uint16_t>(bytes + 2, static_cast<std::uint16_t>(written));
  StoreLittle<std::uint32_t>(bytes + 4, kCdxNoPage);
  StoreLittle<std::uint32_t>(bytes + 8, kCdxNoPage);
  StoreLittle<std::uint16_t>(bytes + 12, static_cast<std::uint16_t>(keyStart - infoEnd));
  StoreLittle<std::uint32_t>(bytes + 14, static_cast<std::uint32_t>((std::uint64_t{1} << packing.recordBits) - 1));
  bytes[18] = static_cast<std::uint8_t>((1u << packing.countBits) - 1);
  bytes[19] = bytes[18];
  bytes[20] = static_cast<std::uint8_t>(packing.recordBits);
  bytes[21] = static_cast<std::uint8_t>(packing.countBits);
  bytes[22] = static_cast<std::uint8_t>(packing.countBits);
  bytes[23] = static_cast<std::uint8_t>(packing.entryBytes);
  return written;
}

std::size_t CdxWriteLeaf(const CdxEntry* entries, std::size_t count, std::size_t keyLength, bool character,
                         std::uint8_t* page) {
  std::uint32_t maxRecord = 1;
  for (std::size_t i = 0; i < count; ++i) maxRecord = std::max(maxRecord, entries[i].record);
  return CdxWriteLeaf(entries, count, keyLength, character, CdxPackingFor(keyLength, maxRecord), page);
}

std::size_t CdxInteriorCapacity(std::size_t keyLength) {
  return (kCdxPageSize - kNodeHeader) / (keyLength + 8);
}

void CdxWriteInterior(const CdxEntry* const* lastEntries, const std::uint32_t* children, std::size_t count,
                      std::size_t keyLength, std::uint8_t* bytes) {
  std::fill_n(bytes, kCdxPageSize, 0);
  StoreLittle<std::uint16_t>(bytes + 2, static_cast<std::uint16_t>(count));
  StoreLittle<std::uint32_t>(bytes + 4, kCdxNoPage);
  StoreLittle<std::uint32_t>(bytes + 8, kCdxNoPage);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* item = bytes + kNodeHeader + i * (keyLength + 8);
    const CdxEntry& last = *lastEntries[i];
    std::copy_n(last.key.begin(), std::min(keyLength, last.key.size()), item);
    StoreBig32(item + keyLength, last.record);
    StoreBig32(item + keyLength + 4, children[i]);
  }
}

bool CdxReadLeaf(const std::uint8_t* bytes, std::size_t keyLength, std::vector<CdxEntry>& entries) {
  if (!(LoadLittle<std::uint16_t>(bytes) & kCdxAttributeLeaf)) return false;
  const std::uint16_t count = LoadLittle<std::uint16_t>(bytes + 2);
  const unsigned recordBits = bytes[20], dupBits = bytes[21], trailBits = bytes[22], entryBytes = bytes[23];
  if (count == 0) return true;
  if (entryBytes == 0 || entryBytes > 8 || recordBits == 0 || recordBits > 32 || dupBits > 16 ||
      trailBits > 16 || recordBits + dupBits + trailBits > entryBytes * 8 ||
      kLeafHeader + std::size_t{count} * entryBytes > kCdxPageSize) {
    return false;
  }
  std::size_t keyEnd = kCdxPageSize;
  const std::size_t infoEnd = kLeafHeader + std::size_t{count} * entryBytes;
  std::string previous;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t info = 0;
    for (unsigned b = 0; b < entryBytes; ++b) info |= std::uint64_t{bytes[kLeafHeader + i * entryBytes + b]} << (8 * b);
    const std::uint64_t record = info & ((std::uint64_t{1} << recordBits) - 1);
    const std::size_t dup = (info >> recordBits) & ((1u << dupBits) - 1);
    const std::size_t trail = (info >> (recordBits + dupBits)) & ((1u << trailBits) - 1);
    if (dup + trail > keyLength || dup > previous.size() || record == 0) return false;
    const std::size_t stored = keyLength - dup - trail;
    if (stored > keyEnd - infoEnd) return false;
    keyEnd -= stored;
    CdxEntry entry;
    entry.key.assign(previous, 0, dup);
    entry.key.append(reinterpret_cast<const char*>(bytes + keyEnd), stored);
    entry.key.append(trail, ' ');
    entry.record = static_cast<std::uint32_t>(record);
    previous = entry.key;
    entries.push_back(std::move(entry));
  }
  return true;
}

bool CdxReadInterior(const std::uint8_t* bytes, std::size_t keyLength, std::vector<std::uint32_t>& children) {
  if (LoadLittle<std::uint16_t>(bytes) & kCdxAttributeLeaf) return false;
  const std::uint16_t count = LoadLittle<std::uint16_t>(bytes + 2);
  if (count == 0 || kNodeHeader + count * (keyLength + 8) > kCdxPageSize) return false;
  children.clear();
  for (std::size_t i = 0; i < count; ++i) children.push_back(LoadBig32(bytes + kNodeHeader + i * (keyLength + 8) + keyLength + 4));
  return true;
}

void CdxSetLinks(std::uint8_t* page, bool root, std::uint32_t left, std::uint32_t right) {
  std::uint16_t attribute = LoadLittle<std::uint16_t>(page);
  attribute = static_cast<std::uint16_t>(root ? attribute | kCdxAttributeRoot : attribute & ~kCdxAttributeRoot);
  StoreLittle<std::uint16_t>(page, attribute);
  StoreLittle<std::uint32_t>(page + 4, left);
  StoreLittle<std::uint32_t>(page + 8, right);
}

}  // namespace tableengine
