#include "tableengine/CdxFile.h"

#include "tableengine/ByteOrder.h"
#include "tableengine/EngineCodes.h"

#include <algorithm>
#include <bit>
#include <set>

namespace tableengine {
namespace {

constexpr std::size_t kHeaderSize = 1024;
constexpr std::size_t kNodeHeader = 12;
constexpr std::size_t kLeafHeader = 24;
constexpr std::uint32_t kNoPage = 0xFFFFFFFFu;
constexpr std::uint16_t kAttributeRoot = 1;
constexpr std::uint16_t kAttributeLeaf = 2;
constexpr std::uint8_t kOptionUnique = 0x01;
constexpr std::uint8_t kOptionFilter = 0x08;
constexpr std::uint8_t kOptionCompact = 0x20;
constexpr std::uint8_t kOptionCompound = 0x40;
constexpr std::uint8_t kOptionDirectory = 0x80;
constexpr std::size_t kTagNameLength = 10;
constexpr int kMaxLevels = 32;

using Page = std::vector<std::uint8_t>;

// How a leaf packs record number, duplicate count and trailing count.
struct LeafPacking {
  unsigned countBits = 0;   // bits of each count
  unsigned recordBits = 0;  // the rest of the entry
  unsigned entryBytes = 0;
};

LeafPacking PackingFor(std::size_t keyLength, std::uint32_t maxRecord) {
  LeafPacking packing;
  packing.countBits = static_cast<unsigned>(std::bit_width(keyLength));
  const unsigned needed = std::max(1u, static_cast<unsigned>(std::bit_width(maxRecord)));
  packing.entryBytes = (needed + 2 * packing.countBits + 7) / 8;
  packing.recordBits = packing.entryBytes * 8 - 2 * packing.countBits;
  return packing;
}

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

struct BuiltLevel {
  std::vector<std::uint32_t> pages;       // page numbers (offset / 512)
  std::vector<const CdxEntry*> lastKeys;  // the highest entry of each page
};

class Writer {
public:
  explicit Writer(std::vector<std::uint8_t>& file) : m_file(file) {}

  std::uint32_t NewPage() {
    const std::size_t offset = m_file.size();
    m_file.resize(offset + kCdxPageSize, 0);
    return static_cast<std::uint32_t>(offset);
  }

  std::uint8_t* At(std::uint32_t offset) { return &m_file[offset]; }

  // Writes the pages of one index (tag or directory); returns the root's offset.
  std::uint32_t WriteTree(const std::vector<CdxEntry>& entries, std::size_t keyLength, bool character) {
    std::uint32_t maxRecord = 1;
    for (const CdxEntry& entry : entries) maxRecord = std::max(maxRecord, entry.record);
    const LeafPacking packing = PackingFor(keyLength, maxRecord);
    BuiltLevel level = WriteLeaves(entries, keyLength, character, packing);
    while (level.pages.size() > 1) level = WriteInterior(level, keyLength);
    At(level.pages[0])[0] |= kAttributeRoot;
    return level.pages[0];
  }

private:
  void Link(const std::vector<std::uint32_t>& pages) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
      StoreLittle<std::uint32_t>(At(pages[i]) + 4, i == 0 ? kNoPage : pages[i - 1]);
      StoreLittle<std::uint32_t>(At(pages[i]) + 8, i + 1 == pages.size() ? kNoPage : pages[i + 1]);
    }
  }

  BuiltLevel WriteLeaves(const std::vector<CdxEntry>& entries, std::size_t keyLength, bool character,
                         const LeafPacking& packing) {
    BuiltLevel level;
    const char fill = character ? ' ' : '\0';
    std::size_t next = 0;
    do {
      const std::uint32_t page = NewPage();
      std::uint8_t* bytes = At(page);
      std::size_t infoEnd = kLeafHeader;
      std::size_t keyStart = kCdxPageSize;
      std::uint16_t count = 0;
      const std::string* previous = nullptr;
      std::size_t previousTrail = 0;
      while (next < entries.size()) {
        const CdxEntry& entry = entries[next];
        const std::size_t trail = character ? Trailing(entry.key, fill) : 0;
        std::size_t dup = previous ? Shared(*previous, entry.key) : 0;
        // Readers differ in what they fill a trailing run with, so a shared
        // part never reaches into the previous key's trailing blanks.
        dup = std::min({dup, keyLength - trail, keyLength - previousTrail});
        const std::size_t stored = keyLength - dup - trail;
        if (infoEnd + packing.entryBytes + stored > keyStart) break;
        std::uint64_t info = entry.record | (std::uint64_t{dup} << packing.recordBits) |
                             (std::uint64_t{trail} << (packing.recordBits + packing.countBits));
        for (unsigned i = 0; i < packing.entryBytes; ++i) bytes[infoEnd + i] = static_cast<std::uint8_t>(info >> (8 * i));
        infoEnd += packing.entryBytes;
        keyStart -= stored;
        std::copy_n(entry.key.begin() + static_cast<std::ptrdiff_t>(dup), stored, bytes + keyStart);
        previous = &entry.key;
        previousTrail = trail;
        ++count;
        ++next;
      }
      StoreLittle<std::uint16_t>(bytes, kAttributeLeaf);
      StoreLittle<std::uint16_t>(bytes + 2, count);
      StoreLittle<std::uint16_t>(bytes + 12, static_cast<std::uint16_t>(keyStart - infoEnd));
      StoreLittle<std::uint32_t>(bytes + 14, static_cast<std::uint32_t>((std::uint64_t{1} << packing.recordBits) - 1));
      bytes[18] = static_cast<std::uint8_t>((1u << packing.countBits) - 1);
      bytes[19] = bytes[18];
      bytes[20] = static_cast<std::uint8_t>(packing.recordBits);
      bytes[21] = static_cast<std::uint8_t>(packing.countBits);
      bytes[22] = static_cast<std::uint8_t>(packing.countBits);
      bytes[23] = static_cast<std::uint8_t>(packing.entryBytes);
      level.pages.push_back(page);
      level.lastKeys.push_back(count ? &entries[next - 1] : nullptr);
    } while (next < entries.size());
    Link(level.pages);
    return level;
  }

  BuiltLevel WriteInterior(const BuiltLevel& below, std::size_t keyLength) {
    BuiltLevel level;
    const std::size_t perPage = (kCdxPageSize - kNodeHeader) / (keyLength + 8);
    for (std::size_t first = 0; first < below.pages.size(); first += perPage) {
      const std::size_t count = std::min(perPage, below.pages.size() - first);
      const std::uint32_t page = NewPage();
      std::uint8_t* bytes = At(page);
      StoreLittle<std::uint16_t>(bytes, 0);
      StoreLittle<std::uint16_t>(bytes + 2, static_cast<std::uint16_t>(count));
      for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* item = bytes + kNodeHeader + i * (keyLength + 8);
        const CdxEntry& last = *below.lastKeys[first + i];
        std::copy(last.key.begin(), last.key.end(), item);
        StoreBig32(item + keyLength, last.record);
        StoreBig32(item + keyLength + 4, below.pages[first + i]);
      }
      level.pages.push_back(page);
      level.lastKeys.push_back(below.lastKeys[first + count - 1]);
    }
    Link(level.pages);
    return level;
  }

  std::vector<std::uint8_t>& m_file;
};

void WriteHeader(std::uint8_t* header, std::uint32_t root, std::size_t keyLength, std::uint8_t options,
                 bool descending, const std::string& expression, const std::string& filter) {
  StoreLittle<std::uint32_t>(header, root);
  StoreLittle<std::uint32_t>(header + 4, kNoPage);
  StoreLittle<std::uint16_t>(header + 12, static_cast<std::uint16_t>(keyLength));
  header[14] = options;
  header[15] = 1;
  StoreLittle<std::uint16_t>(header + 502, descending ? 1 : 0);
  StoreLittle<std::uint16_t>(header + 504, static_cast<std::uint16_t>(expression.size() + filter.size() + 2));
  StoreLittle<std::uint16_t>(header + 506, static_cast<std::uint16_t>(filter.size() + 1));
  StoreLittle<std::uint16_t>(header + 510, static_cast<std::uint16_t>(expression.size() + 1));
  std::copy(expression.begin(), expression.end(), header + 512);
  std::copy(filter.begin(), filter.end(), header + 512 + expression.size() + 1);
}

// ---- reading ------------------------------------------------------------------

struct TreeHeader {
  std::uint32_t root = 0;
  std::size_t keyLength = 0;
  std::uint8_t options = 0;
  bool descending = false;
  std::string expression, filter;
};

class Reader {
public:
  Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  bool PageAt(std::uint64_t offset, std::size_t length) const {
    return offset % kCdxPageSize == 0 && offset <= m_size && length <= m_size - offset;
  }

  bool ReadHeader(std::uint64_t offset, TreeHeader& header) const {
    if (!PageAt(offset, kHeaderSize)) return false;
    const std::uint8_t* bytes = m_data + offset;
    header.root = LoadLittle<std::uint32_t>(bytes);
    header.keyLength = LoadLittle<std::uint16_t>(bytes + 12);
    header.options = bytes[14];
    header.descending = LoadLittle<std::uint16_t>(bytes + 502) != 0;
    if (header.keyLength == 0 || header.keyLength > kMaxKeyLength) return false;
    // Two texts, each ended by a zero byte, within the 512-byte pool.
    const char* pool = reinterpret_cast<const char*>(bytes + 512);
    const std::size_t keyEnd = std::find(pool, pool + 512, '\0') - pool;
    if (keyEnd == 512) return false;
    header.expression.assign(pool, keyEnd);
    const std::size_t filterEnd = std::find(pool + keyEnd + 1, pool + 512, '\0') - pool;
    if (filterEnd == 512) return false;
    header.filter.assign(pool + keyEnd + 1, filterEnd - keyEnd - 1);
    return true;
  }

  // Every entry in order: down the leftmost branch, then along the leaves.
  bool ReadEntries(const TreeHeader& header, std::vector<CdxEntry>& entries) const {
    std::uint32_t page = header.root;
    for (int level = 0;; ++level) {
      if (level > kMaxLevels || !PageAt(page, kCdxPageSize)) return false;
      const std::uint8_t* bytes = m_data + page;
      if (LoadLittle<std::uint16_t>(bytes) & kAttributeLeaf) break;
      const std::uint16_t count = LoadLittle<std::uint16_t>(bytes + 2);
      if (count == 0 || kNodeHeader + count * (header.keyLength + 8) > kCdxPageSize) return false;
      page = LoadBig32(bytes + kNodeHeader + header.keyLength + 4);
    }
    std::set<std::uint32_t> seen;
    while (page != kNoPage) {
      if (!PageAt(page, kCdxPageSize) || !seen.insert(page).second) return false;
      if (!ReadLeaf(m_data + page, header.keyLength, entries)) return false;
      page = LoadLittle<std::uint32_t>(m_data + page + 8);
    }
    for (std::size_t i = 1; i < entries.size(); ++i) {
      if (!EntryBefore(entries[i - 1], entries[i])) return false;
    }
    return true;
  }

private:
  static bool ReadLeaf(const std::uint8_t* bytes, std::size_t keyLength, std::vector<CdxEntry>& entries) {
    if (!(LoadLittle<std::uint16_t>(bytes) & kAttributeLeaf)) return false;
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

  const std::uint8_t* m_data;
  std::size_t m_size;
};

std::string TrimName(const std::string& key) {
  const std::size_t end = key.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : key.substr(0, end + 1);
}

}  // namespace

std::vector<std::uint8_t> EncodeCdx(const CdxImage& image) {
  std::vector<std::uint8_t> file(kHeaderSize, 0);
  Writer writer(file);
  std::vector<CdxEntry> directory;
  for (const CdxTagImage& tag : image.tags) {
    const std::uint32_t header = writer.NewPage();
    writer.NewPage();
    const std::uint32_t root = writer.WriteTree(tag.entries, tag.keyLength, tag.characterKeys);
    std::uint8_t options = kOptionCompact | kOptionCompound;
    if (tag.unique) options |= kOptionUnique;
    if (!tag.filter.empty()) options |= kOptionFilter;
    WriteHeader(writer.At(header), root, tag.keyLength, options, tag.descending, tag.expression, tag.filter);
    CdxEntry entry;
    entry.key = tag.name;
    entry.key.resize(kTagNameLength, ' ');
    entry.record = header;
    directory.push_back(std::move(entry));
  }
  std::sort(directory.begin(), directory.end(), EntryBefore);
  const std::uint32_t root = writer.WriteTree(directory, kTagNameLength, true);
  WriteHeader(writer.At(0), root, kTagNameLength, kOptionCompact | kOptionCompound | kOptionDirectory, false, "", "");
  StoreLittle<std::uint64_t>(writer.At(kCdxTokenOffset), image.changeToken);
  return file;
}

int DecodeCdx(const std::uint8_t* data, std::size_t size, CdxImage& image) {
  image = CdxImage{};
  Reader reader(data, size);
  TreeHeader directory;
  std::vector<CdxEntry> names;
  if (!reader.ReadHeader(0, directory) || directory.keyLength != kTagNameLength ||
      !reader.ReadEntries(directory, names)) {
    return e4index;
  }
  image.changeToken = LoadLittle<std::uint64_t>(data + kCdxTokenOffset);
  // The directory is in name order; the tags' own order is that of their
  // headers in the file.
  std::sort(names.begin(), names.end(), [](const CdxEntry& a, const CdxEntry& b) { return a.record < b.record; });
  for (const CdxEntry& name : names) {
    TreeHeader header;
    CdxTagImage tag;
    tag.name = TrimName(name.key);
    if (tag.name.empty() || name.record == 0 || !reader.ReadHeader(name.record, header)) return e4index;
    for (const CdxTagImage& other : image.tags) {
      if (other.name == tag.name) return e4index;
    }
    if (!reader.ReadEntries(header, tag.entries)) return e4index;
    tag.expression = header.expression;
    tag.filter = header.filter;
    tag.unique = (header.options & kOptionUnique) != 0;
    tag.descending = header.descending;
    tag.keyLength = static_cast<std::uint16_t>(header.keyLength);
    image.tags.push_back(std::move(tag));
  }
  return r4success;
}

}  // namespace tableengine
