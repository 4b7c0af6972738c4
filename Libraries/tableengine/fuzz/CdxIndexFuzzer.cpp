// Reads arbitrary bytes as a ".cdx" index: the decoder must refuse damage
// with a code, never read outside the bytes. What decodes is bound to a
// table's fields (so the tag expressions meet the parser), encoded again and
// decoded again, which must give the same tags. Tags whose trees can be
// updated in place also get entries inserted and erased and only their
// changed pages written over the input, which must then decode to the
// changed tags.
#include "tableengine/ByteOrder.h"
#include "tableengine/CdxFile.h"
#include "tableengine/CdxPageWrites.h"
#include "tableengine/TagEntries.h"
#include "tableengine/DbfHeader.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/Tag4.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const tableengine::DbfHeader& Header() {
  static const tableengine::DbfHeader header = [] {
    tableengine::DbfHeader built;
    tableengine::BuildDbfHeader({{"NAME", 'C', 40, 0, 0},
                                 {"COUNT", 'I', 4, 0, 0},
                                 {"ID", 'B', 8, 0, tableengine::kAttributeAutoIncrement},
                                 {"DAY", 'D', 8, 0, 0},
                                 {"TS", '7', 8, 0, tableengine::kAttributeAutoTimestamp}},
                                built);
    return built;
  }();
  return header;
}

// Page writes into a copy of the input bytes.
class MemoryPages : public tableengine::CdxPageStore {
public:
  MemoryPages(std::vector<std::uint8_t>& bytes, std::vector<std::uint32_t>& freePages, std::uint64_t& end)
      : m_bytes(bytes), m_writes(freePages, end) {}
  std::uint32_t Allocate() override { return m_writes.Allocate(); }
  void Release(std::uint32_t page) override { m_writes.Release(page); }
  void Write(std::uint32_t page, const std::uint8_t* bytes) override {
    if (m_bytes.size() < page + tableengine::kCdxPageSize) m_bytes.resize(page + tableengine::kCdxPageSize);
    std::copy_n(bytes, tableengine::kCdxPageSize, m_bytes.begin() + page);
    m_writes.Write(page, bytes);
  }
  void SetRoot(std::uint32_t header, std::uint32_t root) override {
    tableengine::StoreLittle<std::uint32_t>(m_bytes.data() + header, root);
  }

private:
  std::vector<std::uint8_t>& m_bytes;
  tableengine::CdxPageWrites m_writes;
};

// Inserts and erases entries chosen by the input in every tag that can be
// updated in place, writes the changed pages, and decodes the result.
void UpdatePages(const std::uint8_t* data, std::size_t size, tableengine::CdxImage& image) {
  using namespace tableengine;
  std::vector<std::uint8_t> bytes(data, data + size);
  std::vector<std::uint32_t> freePages(image.freePages.rbegin(), image.freePages.rend());
  std::uint64_t end = (size + kCdxPageSize - 1) / kCdxPageSize * kCdxPageSize;
  bytes.resize(end);
  std::vector<std::vector<CdxEntry>> expected;
  for (std::size_t t = 0; t < image.tags.size(); ++t) {
    CdxTagImage& tag = image.tags[t];
    TagEntries entries;
    entries.Assign(tag.entries, image.layouts[t]);
    if (!entries.PagesKnown()) return;
    std::uint32_t record = 1;
    for (const CdxEntry& entry : tag.entries) record = std::max(record, entry.record + 1);
    for (std::size_t i = 0; i < std::min<std::size_t>(size, 300); ++i) {
      const std::uint8_t choice = data[(i * 7919) % size];
      if (choice % 3 == 0 && !entries.empty()) {
        entries.Erase(choice % entries.size());
        continue;
      }
      CdxEntry added{std::string(tag.keyLength, static_cast<char>('A' + choice % 26)), record++};
      if (!entries.empty() && choice % 2) added.key = entries[(choice * 31u) % entries.size()].key;
      entries.Insert(entries.LowerBound(added), added);
    }
    MemoryPages pages(bytes, freePages, end);
    entries.FlushPages(pages, tag.keyLength, tag.characterKeys);
    expected.push_back(entries.ToVector());
  }
  StoreLittle<std::uint32_t>(bytes.data() + 4, freePages.empty() ? kCdxNoPage : freePages.back());
  CdxImage again;
  if (DecodeCdx(bytes.data(), bytes.size(), again) != r4success) std::abort();
  for (std::size_t t = 0; t < expected.size(); ++t) {
    if (again.tags[t].entries != expected[t] || again.layouts[t].levels.empty()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tableengine;
  CdxImage image;
  if (DecodeCdx(data, size, image) != r4success) return 0;
  for (CdxTagImage& tag : image.tags) {
    Tag4Info info{tag.name, tag.expression, tag.filter, tag.unique ? 20 : 0, tag.descending ? 1 : 0};
    std::unique_ptr<Tag4> bound;
    if (Tag4::Make(Header(), info, bound) == r4success) tag.characterKeys = bound->KeyType() == ExprType::Character;
  }
  const std::vector<std::uint8_t> bytes = EncodeCdx(image);
  CdxImage again;
  if (DecodeCdx(bytes.data(), bytes.size(), again) != r4success) std::abort();
  if (again.tags.size() != image.tags.size()) std::abort();
  for (std::size_t i = 0; i < image.tags.size(); ++i) {
    if (again.tags[i].name != image.tags[i].name || again.tags[i].entries != image.tags[i].entries) std::abort();
  }
  UpdatePages(data, size, image);
  return 0;
}
