// Tags saved page by page: the file's trees stay equal to the tags through
// splits and emptied pages, a change writes only the pages on its way to
// the root, emptied pages are used again, and a free chain that does not
// hold is never followed into a live page.
#include "tableengine/ByteOrder.h"
#include "tableengine/TablePaths.h"
#include "tableengine/tests/IndexPagesTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace tableengine::testing {
namespace {

class IndexPagesTest : public ::testing::Test {
protected:
  testing_support::ScopedTempDir dir;
  Code4 code, other;
  std::string path, indexPath;
  Data4* table = nullptr;

  void SetUp() override {
    ApplyConnectionMode(code, 0, 0);
    ApplyConnectionMode(other, 0, 0);
    code.lockPauseMilliseconds = other.lockPauseMilliseconds = 1;
    path = (dir.Path() / "wide.dbf").string();
    indexPath = IndexPathFor(path);
    table = code.Create(path, WideKeyFields(), WideKeyTags());
    ASSERT_NE(table, nullptr);
  }

  void Append(const std::string& name) { Append(*table, name); }

  static void Append(Data4& t, const std::string& name) {
    ASSERT_EQ(t.AppendStart(), r4success);
    Set(t, "NAME", name);
    ASSERT_EQ(t.Append(), r4success);
  }

  void Change(std::uint32_t record, const std::function<void()>& change) { Change(*table, record, change); }

  static void Change(Data4& t, std::uint32_t record, const std::function<void()>& change) {
    ASSERT_EQ(t.Go(record), r4success);
    ASSERT_EQ(t.Lock(record), r4success);
    change();
    ASSERT_EQ(t.Write(), r4success);
    ASSERT_EQ(t.Unlock(), r4success);
  }

  // The file as it lies holds every tag as the table keeps it, in trees
  // that later changes can update page by page.
  void ExpectFileEqualsTags(const std::string& when) {
    SCOPED_TRACE(when);
    CdxImage image;
    ASSERT_EQ(DecodeFile(indexPath, image), r4success);
    ASSERT_EQ(image.tags.size(), 3u);
    const auto kept = TagEntries(*table);
    for (std::size_t i = 0; i < image.tags.size(); ++i) {
      EXPECT_EQ(image.tags[i].entries, kept.at(image.tags[i].name)) << image.tags[i].name;
      EXPECT_FALSE(image.layouts[i].levels.empty()) << image.tags[i].name;
    }
  }

  std::size_t PagesOf(const std::string& tag) {
    CdxImage image;
    EXPECT_EQ(DecodeFile(indexPath, image), r4success);
    for (std::size_t i = 0; i < image.tags.size(); ++i) {
      if (image.tags[i].name != tag) continue;
      std::size_t pages = 0;
      for (const auto& level : image.layouts[i].levels) pages += level.size();
      return pages;
    }
    return 0;
  }
};

// Appends, edits that move keys, deletes and recalls in random order from
// two contexts taking turns, each following the other's page changes before
// its own; the file is compared after every 100 steps and the tags with a
// build from scratch at the end.
TEST_F(IndexPagesTest, RandomChangesKeepTheFileEqualToTheTags) {
  Data4* second = other.Open(path);
  ASSERT_NE(second, nullptr);
  std::mt19937 random(20261218);
  for (int step = 1; step <= 1500; ++step) {
    Data4& acting = step % 3 ? *table : *second;
    const std::uint32_t count = acting.RecCount();
    const unsigned kind = count < 20 ? 0 : random() % 5;
    const std::uint32_t record = count == 0 ? 0 : 1 + random() % count;
    if (kind <= 1) {
      Append(acting, WideName(random));
    } else if (kind == 2) {
      const std::string name = WideName(random);
      Change(acting, record, [&] { Set(acting, "NAME", name); });
    } else if (kind == 3) {
      Change(acting, record, [&] { acting.DeleteRecord(); });
    } else {
      Change(acting, record, [&] { acting.Recall(); });
    }
    // Both look at the tags now, so each follows the other's pages.
    ASSERT_EQ(table->Select("LIVE_TAG"), r4success);
    ASSERT_EQ(second->Select("LIVE_TAG"), r4success);
    if (step % 100 == 0) {
      ExpectFileEqualsTags("step " + std::to_string(step));
      EXPECT_EQ(TagEntries(*second), TagEntries(*table)) << "step " << step;
    }
  }
  EXPECT_GT(PagesOf("NAME_TAG"), 200u);
  const auto kept = TagEntries(*table);
  ASSERT_EQ(table->Reindex(), r4success);
  EXPECT_EQ(kept, TagEntries(*table));
}

// A key that moves inside a large tag rewrites a few pages: the leaves it
// leaves and joins and the nodes above them, not the file.
TEST_F(IndexPagesTest, AnEditWritesOnlyThePagesOnItsWay) {
  std::mt19937 random(7);
  for (int i = 0; i < 1500; ++i) Append(WideName(random));
  const std::vector<std::uint8_t> before = FileBytes(indexPath);
  Change(700, [&] { Set(*table, "NAME", "b" + WideName(random)); });
  const std::vector<std::uint8_t> after = FileBytes(indexPath);
  ASSERT_GE(after.size(), before.size());
  std::size_t changed = 0;
  for (std::size_t page = 0; page * kCdxPageSize < before.size(); ++page) {
    changed += !std::equal(before.begin() + page * kCdxPageSize, before.begin() + (page + 1) * kCdxPageSize,
                           after.begin() + page * kCdxPageSize);
  }
  changed += (after.size() - before.size()) / kCdxPageSize;
  EXPECT_GT(before.size() / kCdxPageSize, 1000u);
  EXPECT_LE(changed, 40u);
  ExpectFileEqualsTags("after the edit");
}

// Deleting every record empties the filtered tag: its pages go to the free
// chain, and recalling every record takes them again instead of growing
// the file.
TEST_F(IndexPagesTest, EmptiedPagesAreUsedAgain) {
  std::mt19937 random(11);
  for (int i = 0; i < 400; ++i) Append(WideName(random));
  const std::size_t livePages = PagesOf("LIVE_TAG");
  ASSERT_GT(livePages, 100u);
  const std::uintmax_t sizeBefore = FileBytes(indexPath).size();
  for (std::uint32_t n = 1; n <= 400; ++n) Change(n, [&] { table->DeleteRecord(); });
  CdxImage image;
  ASSERT_EQ(DecodeFile(indexPath, image), r4success);
  EXPECT_GE(image.freePages.size(), livePages - 1);
  EXPECT_EQ(PagesOf("LIVE_TAG"), 1u);
  for (std::uint32_t n = 1; n <= 400; ++n) Change(n, [&] { table->Recall(); });
  ExpectFileEqualsTags("after the recalls");
  EXPECT_LT(FileBytes(indexPath).size(), sizeBefore + livePages * kCdxPageSize / 2);
}

// A free chain that names a live page (damage, or another writer's idea of
// free pages) is dropped: the page keeps its keys.
TEST_F(IndexPagesTest, AFreeChainIntoALivePageIsNotFollowed) {
  std::mt19937 random(5);
  for (int i = 0; i < 200; ++i) Append(WideName(random));
  ASSERT_EQ(table->Close(), r4success);
  CdxImage image;
  ASSERT_EQ(DecodeFile(indexPath, image), r4success);
  const std::uint32_t livePage = image.layouts[0].levels[0][3].page;
  {
    std::fstream file(indexPath, std::ios::in | std::ios::out | std::ios::binary);
    std::uint8_t head[4];
    StoreLittle<std::uint32_t>(head, livePage);
    file.seekp(4);
    file.write(reinterpret_cast<const char*>(head), sizeof head);
  }
  ASSERT_EQ(DecodeFile(indexPath, image), r4success);
  EXPECT_TRUE(image.freePages.empty());
  table = code.Open(path);
  ASSERT_NE(table, nullptr);
  for (int i = 0; i < 300; ++i) Append(WideName(random));
  ExpectFileEqualsTags("after appends over the damaged chain");
}

}  // namespace
}  // namespace tableengine::testing
