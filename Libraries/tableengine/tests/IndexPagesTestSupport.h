#pragma once
// A table whose tags have wide keys, so that a few hundred records already
// make trees of many levels, splits and emptied pages; and a look at the
// ".cdx" file as it lies on disk.
#include "tableengine/CdxFile.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/tests/IndexTestSupport.h"

#include <random>
#include <string>
#include <vector>

namespace tableengine::testing {

// NAME C 120, ID B auto-increment.
inline Field4InfoList WideKeyFields() {
  return {{"NAME", 'C', 120, 0, 0}, {"ID", 'B', 8, 0, kAttributeAutoIncrement}};
}

// Three or four names to a leaf, three children to an interior node.
inline Tag4InfoList WideKeyTags() {
  return {
      {"NAME_TAG", "NAME", "", 0, 0},
      {"ID_TAG", "ID", "", 20, 0},
      {"LIVE_TAG", "NAME", ".NOT. DELETED()", 0, 0},
  };
}

// A name of 40 to 120 letters from few letters, so that names share
// beginnings and some repeat.
inline std::string WideName(std::mt19937& random) {
  std::string name(40 + random() % 81, ' ');
  for (char& c : name) c = static_cast<char>('a' + random() % 3);
  return name;
}

inline int DecodeFile(const std::string& path, CdxImage& image) {
  const std::vector<std::uint8_t> bytes = FileBytes(path);
  return DecodeCdx(bytes.data(), bytes.size(), image);
}

}  // namespace tableengine::testing
