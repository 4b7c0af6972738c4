// The ".cdx" bytes: a round trip through several levels of pages, and
// damage of each kind answered with e4index.
#include "tableengine/ByteOrder.h"
#include "tableengine/CdxFile.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/Tag4.h"

#include <gtest/gtest.h>

#include <functional>

namespace tableengine {
namespace {

CdxImage SampleImage(int count) {
  CdxImage image;
  image.changeToken = 0x1122334455667788ull;
  CdxTagImage names{"NAME_TAG", "UPPER(NAME)", ".NOT. DELETED()", false, false, 40, true, {}};
  CdxTagImage ids{"ID_TAG", "ID", "", true, false, 8, false, {}};
  for (int i = 1; i <= count; ++i) {
    std::string name = "name " + std::to_string(i % 97) + (i % 2 ? " tail" : "");
    name.resize(40, ' ');
    names.entries.push_back({name, static_cast<std::uint32_t>(i)});
    ids.entries.push_back({NumericKey(i - 500.5), static_cast<std::uint32_t>(i)});
  }
  std::sort(names.entries.begin(), names.entries.end(), EntryBefore);
  image.tags = {names, ids};
  return image;
}

TEST(CdxFileTest, ARoundTripKeepsEveryTagThroughSeveralLevels) {
  for (int count : {0, 1, 5000}) {
    const CdxImage image = SampleImage(count);
    const std::vector<std::uint8_t> bytes = EncodeCdx(image);
    ASSERT_EQ(bytes.size() % kCdxPageSize, 0u);
    CdxImage back;
    ASSERT_EQ(DecodeCdx(bytes.data(), bytes.size(), back), r4success) << count;
    EXPECT_EQ(back.changeToken, image.changeToken);
    ASSERT_EQ(back.tags.size(), 2u);
    for (std::size_t t = 0; t < 2; ++t) {
      EXPECT_EQ(back.tags[t].name, image.tags[t].name);
      EXPECT_EQ(back.tags[t].expression, image.tags[t].expression);
      EXPECT_EQ(back.tags[t].filter, image.tags[t].filter);
      EXPECT_EQ(back.tags[t].unique, image.tags[t].unique);
      EXPECT_EQ(back.tags[t].keyLength, image.tags[t].keyLength);
      EXPECT_EQ(back.tags[t].entries, image.tags[t].entries);
    }
  }
}

TEST(CdxFileTest, DamageIsAnsweredWithACode) {
  const std::vector<std::uint8_t> good = EncodeCdx(SampleImage(3000));
  CdxImage image;
  ASSERT_EQ(DecodeCdx(good.data(), good.size(), image), r4success);
  const std::uint32_t tagHeader = 1024;  // the first tag's header follows the directory's
  const std::uint32_t root = LoadLittle<std::uint32_t>(&good[tagHeader]);
  const std::uint32_t firstLeaf = tagHeader + 1024;
  struct Damage {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> apply;
  };
  const Damage damages[] = {
      {"cut short", [](auto& b) { b.resize(1000); }},
      {"cut inside a page", [](auto& b) { b.resize(b.size() - 100); }},
      {"directory key length", [](auto& b) { StoreLittle<std::uint16_t>(&b[12], 11); }},
      {"tag key length", [&](auto& b) { StoreLittle<std::uint16_t>(&b[tagHeader + 12], 241); }},
      {"root beyond the file", [&](auto& b) { StoreLittle<std::uint32_t>(&b[tagHeader], 0x7FFFFE00u); }},
      {"root not on a page", [&](auto& b) { StoreLittle<std::uint32_t>(&b[tagHeader], root + 3); }},
      {"expression without its end", [&](auto& b) { std::fill(&b[tagHeader + 512], &b[tagHeader + 1024], 'x'); }},
      {"leaf linked to itself", [&](auto& b) { StoreLittle<std::uint32_t>(&b[firstLeaf + 8], firstLeaf); }},
      {"entry bytes", [&](auto& b) { b[firstLeaf + 23] = 9; }},
      {"more entries than fit", [&](auto& b) { StoreLittle<std::uint16_t>(&b[firstLeaf + 2], 400); }},
      {"keys out of order", [&](auto& b) { std::swap(b[firstLeaf + 511], b[firstLeaf + 505]); }},
      {"interior without entries", [&](auto& b) { StoreLittle<std::uint16_t>(&b[root + 2], 0); }},
  };
  for (const Damage& damage : damages) {
    std::vector<std::uint8_t> bytes = good;
    damage.apply(bytes);
    EXPECT_EQ(DecodeCdx(bytes.data(), bytes.size(), image), e4index) << damage.what;
  }
}

}  // namespace
}  // namespace tableengine
