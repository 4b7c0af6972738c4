// Reads arbitrary bytes as a ".cdx" index: the decoder must refuse damage
// with a code, never read outside the bytes. What decodes is bound to a
// table's fields (so the tag expressions meet the parser), encoded again and
// decoded again, which must give the same tags.
#include "tableengine/CdxFile.h"
#include "tableengine/DbfHeader.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/Tag4.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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
  return 0;
}
