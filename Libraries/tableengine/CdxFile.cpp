#include "tableengine/CdxFile.h"

#include "tableengine/ByteOrder.h"
#include "tableengine/CdxPage.h"
#include "tableengine/EngineCodes.h"

#include <algorithm>

namespace tableengine {
namespace {

constexpr std::size_t kHeaderSize = 1024;
constexpr std::size_t kNodeHeader = 12;
constexpr std::size_t kLeafHeader = 24;
constexpr std::uint32_t kNoPage = kCdxNoPage;
constexpr std::uint16_t kAttributeRoot = kCdxAttributeRoot;
constexpr std::uint16_t kAttributeLeaf = kCdxAttributeLeaf;
constexpr std::uint8_t kOptionUnique = 0x01;
constexpr std::uint8_t kOptionFilter = 0x08;
constexpr std::uint8_t kOptionCompact = 0x20;
constexpr std::uint8_t kOptionCompound = 0x40;
constexpr std::uint8_t kOptionDirectory = 0x80;
constexpr std::size_t kTagNameLength = 10;
constexpr int kMaxLevels = 32;

struct BuiltLevel {
  std::vector<CdxNodeRef> nodes;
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

  // Writes the pages of one index (tag or directory); returns the root's
  // offset and, when asked, the nodes of each level from the leaves up.
  std::uint32_t WriteTree(const std::vector<CdxEntry>& entries, std::size_t keyLength, bool character,
                          std::vector<std::vector<CdxNodeRef>>* levels = nullptr) {
    std::uint32_t maxRecord = 1;
    for (const CdxEntry& entry : entries) maxRecord = std::max(maxRecord, entry.record);
    const CdxLeafPacking packing = CdxPackingFor(keyLength, maxRecord);
    BuiltLevel level = WriteLeaves(entries, keyLength, character, packing);
    if (levels) levels->push_back(level.nodes);
    while (level.nodes.size() > 1) {
      level = WriteInterior(level, keyLength);
      if (levels) levels->push_back(level.nodes);
    }
    At(level.nodes[0].page)[0] |= kAttributeRoot;
    return level.nodes[0].page;
  }

private:
  void Link(const std::vector<CdxNodeRef>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      StoreLittle<std::uint32_t>(At(nodes[i].page) + 4, i == 0 ? kNoPage : nodes[i - 1].page);
      StoreLittle<std::uint32_t>(At(nodes[i].page) + 8, i + 1 == nodes.size() ? kNoPage : nodes[i + 1].page);
    }
  }

  BuiltLevel WriteLeaves(const std::vector<CdxEntry>& entries, std::size_t keyLength, bool character,
                         const CdxLeafPacking& packing) {
    BuiltLevel level;
    std::size_t next = 0;
    do {
      const std::uint32_t page = NewPage();
      const std::size_t count =
          CdxWriteLeaf(entries.data() + next, entries.size() - next, keyLength, character, packing, At(page));
      next += count;
      level.nodes.push_back(CdxNodeRef{page, static_cast<std::uint32_t>(count)});
      level.lastKeys.push_back(count ? &entries[next - 1] : nullptr);
    } while (next < entries.size());
    Link(level.nodes);
    return level;
  }

  BuiltLevel WriteInterior(const BuiltLevel& below, std::size_t keyLength) {
    BuiltLevel level;
    const std::size_t perPage = CdxInteriorCapacity(keyLength);
    std::vector<std::uint32_t> children;
    for (std::size_t first = 0; first < below.nodes.size(); first += perPage) {
      const std::size_t count = std::min(perPage, below.nodes.size() - first);
      const std::uint32_t page = NewPage();
      children.clear();
      for (std::size_t i = 0; i < count; ++i) children.push_back(below.nodes[first + i].page);
      CdxWriteInterior(&below.lastKeys[first], children.data(), count, keyLength, At(page));
      level.nodes.push_back(CdxNodeRef{page, static_cast<std::uint32_t>(count)});
      level.lastKeys.push_back(below.lastKeys[first + count - 1]);
    }
    Link(level.nodes);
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

// One bit per page of the file: which pages were met.
class PageSet {
public:
  explicit PageSet(std::size_t size) : m_bits(size / kCdxPageSize + 1, false) {}
  // False when the page was met before. Pages are checked to lie in the file.
  bool Insert(std::uint32_t page) {
    const std::size_t at = page / kCdxPageSize;
    if (m_bits[at]) return false;
    m_bits[at] = true;
    return true;
  }
  bool Contains(std::uint32_t page) const { return m_bits[page / kCdxPageSize]; }

private:
  std::vector<bool> m_bits;
};

class Reader {
public:
  Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size), m_used(size) {}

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
  // The leaves met are noted with their entry counts.
  bool ReadEntries(const TreeHeader& header, std::vector<CdxEntry>& entries,
                   std::vector<CdxNodeRef>* leaves = nullptr) const {
    std::uint32_t page = header.root;
    for (int level = 0;; ++level) {
      if (level > kMaxLevels || !PageAt(page, kCdxPageSize)) return false;
      const std::uint8_t* bytes = m_data + page;
      if (LoadLittle<std::uint16_t>(bytes) & kAttributeLeaf) break;
      const std::uint16_t count = LoadLittle<std::uint16_t>(bytes + 2);
      if (count == 0 || kNodeHeader + count * (header.keyLength + 8) > kCdxPageSize) return false;
      page = LoadBig32(bytes + kNodeHeader + header.keyLength + 4);
    }
    PageSet seen(m_size);
    while (page != kNoPage) {
      if (!PageAt(page, kCdxPageSize) || !seen.Insert(page)) return false;
      const std::size_t before = entries.size();
      if (!CdxReadLeaf(m_data + page, header.keyLength, entries)) return false;
      if (leaves) leaves->push_back(CdxNodeRef{page, static_cast<std::uint32_t>(entries.size() - before)});
      page = LoadLittle<std::uint32_t>(m_data + page + 8);
    }
    for (std::size_t i = 1; i < entries.size(); ++i) {
      if (!EntryBefore(entries[i - 1], entries[i])) return false;
    }
    return true;
  }

  // The tree level by level from the leaves up, when it is one that pages
  // can be updated in: every leaf at one depth, the leaves in the order of
  // their chain, no page used twice. Otherwise the levels stay empty and the
  // next change writes the whole file. Marks the pages it meets as used.
  void ReadLayout(const TreeHeader& header, const std::vector<CdxNodeRef>& chain, CdxTagLayout& layout) {
    layout.levels.clear();
    std::vector<std::vector<CdxNodeRef>> topDown;
    std::vector<std::uint32_t> current{header.root};
    PageSet met(m_size);
    std::vector<std::uint32_t> pages;
    for (int depth = 0; depth <= kMaxLevels; ++depth) {
      bool leaves = false;
      std::vector<CdxNodeRef> nodes;
      std::vector<std::uint32_t> next;
      for (std::size_t i = 0; i < current.size(); ++i) {
        const std::uint32_t page = current[i];
        if (!PageAt(page, kCdxPageSize) || !met.Insert(page)) return;
        pages.push_back(page);
        const std::uint8_t* bytes = m_data + page;
        const bool leaf = (LoadLittle<std::uint16_t>(bytes) & kAttributeLeaf) != 0;
        if (i == 0) leaves = leaf;
        if (leaf != leaves) return;
        const std::uint16_t count = LoadLittle<std::uint16_t>(bytes + 2);
        nodes.push_back(CdxNodeRef{page, count});
        if (leaf) continue;
        if (count == 0 || kNodeHeader + count * (header.keyLength + 8) > kCdxPageSize) return;
        for (std::size_t c = 0; c < count; ++c) {
          next.push_back(LoadBig32(bytes + kNodeHeader + c * (header.keyLength + 8) + header.keyLength + 4));
        }
      }
      topDown.push_back(std::move(nodes));
      if (leaves) {
        if (topDown.back() != chain) return;
        layout.levels.assign(topDown.rbegin(), topDown.rend());
        for (std::uint32_t used : pages) m_overlap |= !m_used.Insert(used);
        return;
      }
      current = std::move(next);
    }
  }

  void MarkUsed(std::uint32_t offset, std::size_t length) {
    for (std::size_t at = 0; at < length; at += kCdxPageSize) {
      m_overlap |= !m_used.Insert(offset + static_cast<std::uint32_t>(at));
    }
  }

  // Whether two trees or headers share a page: then no page may be written
  // on its own, since it would change more than the tree it is written for.
  bool Overlap() const { return m_overlap; }

  // The chain of free pages from the directory header: pages of no tree,
  // each naming the next. A chain that does not hold is dropped whole (its
  // pages stay unused), never followed into a live page.
  std::vector<std::uint32_t> ReadFreePages() const {
    std::vector<std::uint32_t> free;
    PageSet seen(m_size);
    std::uint32_t page = LoadLittle<std::uint32_t>(m_data + 4);
    while (page != kNoPage) {
      if (!PageAt(page, kCdxPageSize) || page < kHeaderSize || m_used.Contains(page) || !seen.Insert(page)) {
        return {};
      }
      free.push_back(page);
      page = LoadLittle<std::uint32_t>(m_data + page + 4);
    }
    return free;
  }

private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  PageSet m_used;
  bool m_overlap = false;
};

std::string TrimName(const std::string& key) {
  const std::size_t end = key.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : key.substr(0, end + 1);
}

}  // namespace

std::vector<std::uint8_t> EncodeCdx(const CdxImage& image, std::vector<CdxTagLayout>* layouts) {
  std::vector<std::uint8_t> file(kHeaderSize, 0);
  Writer writer(file);
  std::vector<CdxEntry> directory;
  if (layouts) layouts->clear();
  for (const CdxTagImage& tag : image.tags) {
    const std::uint32_t header = writer.NewPage();
    writer.NewPage();
    CdxTagLayout layout;
    layout.header = header;
    const std::uint32_t root = writer.WriteTree(tag.entries, tag.keyLength, tag.characterKeys, &layout.levels);
    if (layouts) layouts->push_back(std::move(layout));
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
  StoreLittle<std::uint64_t>(writer.At(kCdxGenerationOffset), image.changeToken);
  return file;
}

int DecodeCdx(const std::uint8_t* data, std::size_t size, CdxImage& image) {
  image = CdxImage{};
  Reader reader(data, size);
  TreeHeader directory;
  std::vector<CdxEntry> names;
  std::vector<CdxNodeRef> directoryLeaves;
  if (!reader.ReadHeader(0, directory) || directory.keyLength != kTagNameLength ||
      !reader.ReadEntries(directory, names, &directoryLeaves)) {
    return e4index;
  }
  reader.MarkUsed(0, kHeaderSize);
  CdxTagLayout directoryLayout;
  reader.ReadLayout(directory, directoryLeaves, directoryLayout);
  bool pagesKnown = !directoryLayout.levels.empty();
  image.changeToken = LoadLittle<std::uint64_t>(data + kCdxTokenOffset);
  image.generation = LoadLittle<std::uint64_t>(data + kCdxGenerationOffset);
  image.logPosition = LoadLittle<std::uint64_t>(data + kCdxLogPositionOffset);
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
    std::vector<CdxNodeRef> leaves;
    if (!reader.ReadEntries(header, tag.entries, &leaves)) return e4index;
    reader.MarkUsed(name.record, kHeaderSize);
    CdxTagLayout layout;
    layout.header = name.record;
    reader.ReadLayout(header, leaves, layout);
    if (layout.levels.empty()) pagesKnown = false;
    image.layouts.push_back(std::move(layout));
    tag.expression = header.expression;
    tag.filter = header.filter;
    tag.unique = (header.options & kOptionUnique) != 0;
    tag.descending = header.descending;
    tag.keyLength = static_cast<std::uint16_t>(header.keyLength);
    image.tags.push_back(std::move(tag));
  }
  // Pages are written one by one only where every page's owner is known.
  if (reader.Overlap() || !pagesKnown) {
    for (CdxTagLayout& layout : image.layouts) layout.levels.clear();
  } else {
    image.freePages = reader.ReadFreePages();
  }
  return r4success;
}

}  // namespace tableengine
