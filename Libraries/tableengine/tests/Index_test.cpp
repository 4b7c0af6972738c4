// The production index: tags kept current as records change, walking and
// seeking in tag order, unique tags, building, packing, and what other
// contexts see.
#include "tableengine/EngineCodes.h"
#include "tableengine/TableCopy.h"
#include "tableengine/TablePaths.h"
#include "tableengine/tests/IndexTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace tableengine::testing {
namespace {

class IndexTest : public ::testing::Test {
protected:
  testing_support::ScopedTempDir dir;
  Code4 code, other;
  std::string path;
  Data4* table = nullptr;

  void SetUp() override {
    ApplyConnectionMode(code, 0, 0);
    ApplyConnectionMode(other, 0, 0);
    code.lockPauseMilliseconds = other.lockPauseMilliseconds = 1;
    path = (dir.Path() / "indexed.dbf").string();
    table = code.Create(path, IndexedFields(), IndexedTags());
    ASSERT_NE(table, nullptr);
  }

  void Add(const std::string& name, int count, const std::string& day = "") {
    ASSERT_EQ(table->AppendStart(), r4success);
    Set(*table, "NAME", name);
    Field4(*table, "COUNT").AssignInt(count);
    if (!day.empty()) Set(*table, "DAY", day);
    ASSERT_EQ(table->Append(), r4success);
  }

  std::vector<std::string> Names(Data4& t, const std::string& tag) {
    std::vector<std::string> names;
    for (std::uint32_t record : Walk(t, tag)) {
      t.Go(record);
      std::string name = TextOf(t, "NAME");
      names.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
    }
    return names;
  }

  // Every tag as kept equals every tag built anew from the records.
  void ExpectTagsMatchRebuild(Data4& t) {
    const auto kept = TagEntries(t);
    ASSERT_EQ(t.Reindex(), r4success);
    EXPECT_EQ(kept, TagEntries(t));
  }
};

TEST_F(IndexTest, TagsKeepKeyOrderWithEqualKeysInRecordOrder) {
  Add("pear", 3, "20240105");
  Add("Apple", 1, "20231231");
  Add("pear", 2, "20240101");
  Add("äpfel", 5, "");
  Add("banana", 3, "20240102");
  using Names = std::vector<std::string>;
  EXPECT_EQ(this->Names(*table, "NAME_TAG"), (Names{"Apple", "banana", "pear", "pear", "äpfel"}));
  EXPECT_EQ(Walk(*table, "NAME_TAG"), (std::vector<std::uint32_t>{2, 5, 1, 3, 4}));
  EXPECT_EQ(Walk(*table, "DAY_TAG"), (std::vector<std::uint32_t>{4, 2, 3, 5, 1}));  // the empty date first
  EXPECT_EQ(Walk(*table, "PAIR_TAG"), (std::vector<std::uint32_t>{2, 3, 1, 5, 4}));
  EXPECT_EQ(Walk(*table, "COUNT_TAG"), (std::vector<std::uint32_t>{2, 3, 1, 5, 4}));
  EXPECT_EQ(Walk(*table, "TS_TAG"), (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Walk(*table, "DEL_TAG"), std::vector<std::uint32_t>{});

  // Bottom, backwards, by n, past either end.
  ASSERT_EQ(table->Select("name_tag"), r4success);
  ASSERT_EQ(table->Bottom(), r4success);
  EXPECT_EQ(table->RecNo(), 4u);
  EXPECT_EQ(table->Skip(-2), r4success);
  EXPECT_EQ(table->RecNo(), 1u);
  EXPECT_EQ(table->Skip(-5), r4bof);
  EXPECT_EQ(table->RecNo(), 2u);
  EXPECT_EQ(table->Skip(3), r4success);
  EXPECT_EQ(table->RecNo(), 3u);
  EXPECT_EQ(table->Skip(1000), r4eof);
  EXPECT_TRUE(table->Eof());
  EXPECT_EQ(table->Skip(-1), r4success);
  EXPECT_EQ(table->RecNo(), 4u);
  EXPECT_EQ(table->Select("NO_TAG"), r4noTag);
  EXPECT_EQ(table->SelectedTag()->Name(), "NAME_TAG");
  ASSERT_EQ(table->Select(""), r4success);
  EXPECT_EQ(table->Seek("APPLE"), r4noTag);
}

TEST_F(IndexTest, SeekVariantsAndTagOnlyLookUp) {
  Add("pear", 3, "20240105");
  Add("apple", 1, "20231231");
  Add("pear", 2, "20240101");
  Add("plum", 7, "20240101");
  ASSERT_EQ(table->Select("NAME_TAG"), r4success);
  struct Case {
    const char* key;
    int code;
    std::uint32_t record;  // where the table stands afterwards; 5 is the end
  };
  const Case cases[] = {
      {"PEAR", r4success, 1}, {"P", r4success, 1},  {"PL", r4success, 4}, {"B", r4after, 1},
      {"Q", r4eof, 5},        {"", r4success, 2},   {"APPLE  ", r4success, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table->Seek(c.key), c.code) << c.key;
    EXPECT_EQ(table->RecNo(), c.record) << c.key;
  }
  // Seek-next walks the records of one key, then stops on the next key.
  EXPECT_EQ(table->Seek("PEAR"), r4success);
  EXPECT_EQ(table->SeekNext("PEAR"), r4success);
  EXPECT_EQ(table->RecNo(), 3u);
  EXPECT_EQ(table->SeekNext("PEAR"), r4after);
  EXPECT_EQ(table->RecNo(), 4u);

  // Ids as doubles and as decimal text; dates and date-times as text.
  ASSERT_EQ(table->Select("ID_TAG"), r4success);
  EXPECT_EQ(table->Seek(3.0), r4success);
  EXPECT_EQ(table->RecNo(), 3u);
  EXPECT_EQ(table->Seek("2"), r4success);
  EXPECT_EQ(table->RecNo(), 2u);
  EXPECT_EQ(table->Seek(2.5), r4after);
  EXPECT_EQ(table->RecNo(), 3u);
  EXPECT_EQ(table->Seek("x"), e4parm);
  ASSERT_EQ(table->Select("DAY_TAG"), r4success);
  EXPECT_EQ(table->Seek("20240101"), r4success);
  EXPECT_EQ(table->RecNo(), 3u);
  EXPECT_EQ(table->SeekNext("20240101"), r4success);
  EXPECT_EQ(table->RecNo(), 4u);
  ASSERT_EQ(table->Go(2), r4success);
  const std::string stamp = TextOf(*table, "TS");
  ASSERT_EQ(table->Select("TS_TAG"), r4success);
  EXPECT_EQ(table->Top(), r4success);
  EXPECT_EQ(table->Seek(stamp), r4success);
  EXPECT_EQ(table->RecNo(), 2u);

  // A look-up moves neither the record nor the selection.
  ASSERT_EQ(table->Go(4), r4success);
  EXPECT_EQ(table->LookUp("ID_ND_TAG", "3"), r4success);
  EXPECT_EQ(table->LookUp("ID_ND_TAG", "9"), r4eof);
  EXPECT_EQ(table->LookUp("ID_ND_TAG", "0"), r4after);
  EXPECT_EQ(table->LookUp("NO_TAG", "0"), r4noTag);
  EXPECT_EQ(table->RecNo(), 4u);
  EXPECT_EQ(table->SelectedTag()->Name(), "TS_TAG");
}

TEST_F(IndexTest, FiltersFollowDeleteAndRecallAndUniqueTagsRefuseDuplicates) {
  Add("a", 1);
  Add("b", 2);
  Add("c", 3);
  ASSERT_EQ(table->Go(2), r4success);
  ASSERT_EQ(table->DeleteRecord(), r4success);
  ASSERT_EQ(table->Write(), r4success);
  EXPECT_EQ(Walk(*table, "ID_ND_TAG"), (std::vector<std::uint32_t>{1, 3}));
  EXPECT_EQ(Walk(*table, "DEL_TAG"), (std::vector<std::uint32_t>{2}));
  EXPECT_EQ(Walk(*table, "ID_TAG"), (std::vector<std::uint32_t>{1, 2, 3}));

  // Id 2 is held by a deleted record: ID_TAG still refuses it.
  table->DisableAutoIncrement();
  ASSERT_EQ(table->AppendStart(), r4success);
  Field4(*table, "ID").AssignDouble(2);
  EXPECT_EQ(table->Append(), r4unique);
  EXPECT_EQ(table->RecCount(), 3u);
  // A write that would duplicate an id is refused and dropped.
  ASSERT_EQ(table->Go(3), r4success);
  Field4(*table, "ID").AssignDouble(1);
  Set(*table, "NAME", "changed");
  EXPECT_EQ(table->Write(), r4unique);
  EXPECT_EQ(Field4(*table, "ID").GetDouble(), 3);
  EXPECT_EQ(table->Go(3), r4success);
  EXPECT_EQ(TextOf(*table, "NAME").substr(0, 1), "c");

  ASSERT_EQ(table->Go(2), r4success);
  ASSERT_EQ(table->Recall(), r4success);
  ASSERT_EQ(table->Write(), r4success);
  EXPECT_EQ(Walk(*table, "ID_ND_TAG"), (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_EQ(Walk(*table, "DEL_TAG"), std::vector<std::uint32_t>{});
  ExpectTagsMatchRebuild(*table);
}

TEST_F(IndexTest, OtherContextsSeeChangesAtTheirNextStep) {
  Add("a", 1);
  Data4* seen = other.Open(path);
  ASSERT_NE(seen, nullptr);
  ASSERT_EQ(seen->Select("NAME_TAG"), r4success);
  EXPECT_EQ(seen->Seek("B"), r4eof);
  Add("b", 2);
  EXPECT_EQ(seen->Seek("B"), r4success);
  EXPECT_EQ(seen->RecNo(), 2u);
  // And the other way round, with a unique tag checked against its writes.
  seen->DisableAutoIncrement();
  ASSERT_EQ(seen->AppendStart(), r4success);
  Field4(*seen, "ID").AssignDouble(2);
  EXPECT_EQ(seen->Append(), r4unique);
  Field4(*seen, "ID").AssignDouble(7);
  Set(*seen, "NAME", "0 first");
  EXPECT_EQ(seen->Append(), r4success);
  ASSERT_EQ(table->Select("NAME_TAG"), r4success);
  EXPECT_EQ(table->Top(), r4success);
  EXPECT_EQ(table->RecNo(), 3u);
  // A batch without the table lock keeps no tag change back, so another
  // writer's keys survive its flush.
  ASSERT_EQ(table->OptimizeWrite(true), r4success);
  Add("batch", 9);
  ASSERT_EQ(seen->AppendStart(), r4success);
  Field4(*seen, "ID").AssignDouble(20);
  Set(*seen, "NAME", "between");
  ASSERT_EQ(seen->Append(), r4success);
  ASSERT_EQ(table->OptimizeWrite(false), r4success);
  EXPECT_EQ(Names(*table, "NAME_TAG"), (std::vector<std::string>{"0 first", "a", "b", "batch", "between"}));
  ASSERT_EQ(table->LockAll(), r4success);
  ASSERT_EQ(table->Zap(4), r4success);
  ASSERT_EQ(table->Unlock(), r4success);
  // A read-only connection reads the index and follows it too.
  Code4 reader;
  ApplyConnectionMode(reader, 1, 0);
  Data4* readOnly = reader.Open(path);
  ASSERT_NE(readOnly, nullptr);
  EXPECT_EQ(Walk(*readOnly, "NAME_TAG"), (std::vector<std::uint32_t>{3, 1, 2}));
  Add("00", 0);
  EXPECT_EQ(Walk(*readOnly, "NAME_TAG"), (std::vector<std::uint32_t>{3, 4, 1, 2}));  // "0 FIRST" before "00"
}

TEST_F(IndexTest, DamagedOrMissingIndexAnswers70UntilMadeAgain) {
  Add("a", 1);
  Add("b", 2);
  ASSERT_EQ(table->Close(), r4success);
  const std::string indexPath = IndexPathFor(path);
  {
    std::fstream file(indexPath, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(1024 + 12);
    file.put('\x7F');  // a key length the index cannot have
  }
  code.errorOnOpenFailure = false;
  EXPECT_EQ(code.Open(path), nullptr);
  EXPECT_EQ(code.ErrorCode(), r4noOpen);
  std::filesystem::remove(indexPath);
  EXPECT_EQ(code.Open(path), nullptr);
  EXPECT_EQ(code.ErrorCode(), r4noOpen);

  // The index repair: open without the index, make it from the tag list.
  code.autoOpenIndex = false;
  code.accessMode = kOpenDenyRW;
  table = code.Open(path);
  ASSERT_NE(table, nullptr);
  EXPECT_FALSE(table->HasIndex());
  EXPECT_EQ(table->Select("NAME_TAG"), r4noTag);
  ASSERT_EQ(table->CreateIndex(IndexedTags()), r4success);
  ASSERT_EQ(table->Close(), r4success);
  code.autoOpenIndex = true;
  code.accessMode = kOpenDenyNone;
  table = code.Open(path);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Walk(*table, "NAME_TAG"), (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(table->TagInfo().size(), IndexedTags().size());
  EXPECT_EQ(table->TagInfo()[1].expression, "STRZERO(COUNT, 10) + STRZERO(ID, 10)");
  EXPECT_EQ(table->TagInfo()[1].filter, ".NOT. DELETED()");
  EXPECT_EQ(table->TagInfo()[6].unique, 20);
}

TEST_F(IndexTest, DuplicatesFoundWhileBuildingAreMendedByPackingWithoutTheIndex) {
  Add("a", 1);
  Add("b", 2);
  ASSERT_EQ(table->Close(), r4success);
  // A deleted record carrying id 1, written while the index was away.
  code.autoOpenIndex = false;
  table = code.Open(path);
  ASSERT_NE(table, nullptr);
  table->DisableAutoIncrement();
  ASSERT_EQ(table->AppendStart(), r4success);
  Field4(*table, "ID").AssignDouble(1);
  ASSERT_EQ(table->Append(), r4success);
  ASSERT_EQ(table->DeleteRecord(), r4success);
  ASSERT_EQ(table->LockAll(), r4success);
  EXPECT_EQ(table->CreateIndex(IndexedTags()), r4unique);
  EXPECT_FALSE(std::filesystem::exists(IndexPathFor(path)));
  ASSERT_EQ(table->Pack(), r4success);
  EXPECT_EQ(table->RecCount(), 2u);
  ASSERT_EQ(table->CreateIndex(IndexedTags()), r4success);
  ASSERT_EQ(table->Close(), r4success);
  code.autoOpenIndex = true;
  table = code.Open(path);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Walk(*table, "ID_TAG"), (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(IndexTest, TablesPackedWithoutTheirIndexRebuildItAtTheNextOpen) {
  for (int i = 0; i < 6; ++i) Add("n" + std::to_string(i), i);
  ASSERT_EQ(table->Close(), r4success);
  code.autoOpenIndex = false;
  table = code.Open(path);
  ASSERT_NE(table, nullptr);
  for (std::uint32_t record : {2u, 5u}) {
    ASSERT_EQ(table->Go(record), r4success);
    ASSERT_EQ(table->DeleteRecord(), r4success);
  }
  ASSERT_EQ(table->LockAll(), r4success);
  ASSERT_EQ(table->Pack(), r4success);
  ASSERT_EQ(table->Close(), r4success);
  code.autoOpenIndex = true;
  table = code.Open(path);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->RepairedAtOpen());
  EXPECT_EQ(Names(*table, "NAME_TAG"), (std::vector<std::string>{"n0", "n2", "n3", "n5"}));
  ExpectTagsMatchRebuild(*table);
}

TEST_F(IndexTest, PackKeepsEveryLiveRecordOnceWhetherAloneOrShared) {
  for (int shared = 0; shared < 2; ++shared) {
    SCOPED_TRACE(shared ? "shared" : "alone");
    for (int i = 0; i < 10; ++i) Add("p" + std::to_string(i), 10 - i);
    Data4* watcher = shared ? other.Open(path) : nullptr;
    for (std::uint32_t record = 1; record <= table->RecCount(); record += 3) {
      ASSERT_EQ(table->Go(record), r4success);
      ASSERT_EQ(table->DeleteRecord(), r4success);
    }
    ASSERT_EQ(table->Write(), r4success);
    EXPECT_EQ(table->Pack(), e4notLocked);
    ASSERT_EQ(table->LockAll(), r4success);
    ASSERT_EQ(table->Select("NAME_TAG"), r4success);
    ASSERT_EQ(table->Pack(), r4success);
    ASSERT_EQ(table->Unlock(), r4success);
    std::uint32_t walked = 0;
    for (int rc = table->Top(); rc == r4success; rc = table->Skip(1), ++walked) EXPECT_FALSE(table->Deleted());
    EXPECT_EQ(walked, table->RecCount());
    EXPECT_EQ(table->SelectedTag()->Name(), "NAME_TAG");
    ASSERT_EQ(table->Select(""), r4success);
    ExpectTagsMatchRebuild(*table);
    if (watcher) {
      EXPECT_EQ(watcher->RecCount(), table->RecCount());
      EXPECT_EQ(Walk(*watcher, "PAIR_TAG"), Walk(*table, "PAIR_TAG"));
      watcher->Close();
    }
    ASSERT_EQ(table->LockAll(), r4success);
    ASSERT_EQ(table->Zap(), r4success);
    ASSERT_EQ(table->Unlock(), r4success);
    EXPECT_EQ(Walk(*table, "ID_TAG"), std::vector<std::uint32_t>{});
  }
}

TEST_F(IndexTest, AddedTagsAreBuiltAndKept) {
  Add("b", 2);
  Add("a", 1);
  ASSERT_EQ(table->LockAll(), r4success);
  ASSERT_EQ(table->AddTags({{"UP_TAG", "UPPER(NAME)", "", 0, 0}}), r4success);
  ASSERT_EQ(table->Unlock(), r4success);
  EXPECT_EQ(Walk(*table, "UP_TAG"), (std::vector<std::uint32_t>{2, 1}));
  EXPECT_EQ(Walk(*table, "NAME_TAG"), (std::vector<std::uint32_t>{2, 1}));
  ASSERT_EQ(table->LockAll(), r4success);
  EXPECT_EQ(table->AddTags({{"BAD", "NOSUCH", "", 0, 0}}), e4expression);
  EXPECT_EQ(table->AddTags({{"UP_TAG", "NAME", "", 0, 0}}), e4parm);
  EXPECT_EQ(table->AddTags({{"LONG_TAG", "NAME+NAME+NAME+NAME+NAME+NAME+NAME", "", 0, 0}}), e4parm);  // 280 bytes
  EXPECT_EQ(table->AddTags({{"FOR_TAG", "NAME", "COUNT", 0, 0}}), e4expression);  // a filter must be logical
  ASSERT_EQ(table->Unlock(), r4success);
  EXPECT_NE(table->TagFind("UP_TAG"), nullptr);
}

TEST_F(IndexTest, CopiesAndAddedFieldsCarryTheirTags) {
  Add("c", 3);
  Add("a", 1);
  Add("b", 2);
  ASSERT_EQ(table->Go(1), r4success);
  ASSERT_EQ(table->DeleteRecord(), r4success);
  ASSERT_EQ(table->Select("NAME_TAG"), r4success);  // copies still go in record order
  const std::string copyPath = (dir.Path() / "copy.dbf").string();
  ASSERT_EQ(CopyCompressed(*table, copyPath), r4success);
  Data4* copy = other.Open(copyPath);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Names(*copy, "NAME_TAG"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Walk(*copy, "ID_TAG"), (std::vector<std::uint32_t>{1, 2}));
  ExpectTagsMatchRebuild(*copy);
  copy->Close();

  ASSERT_EQ(AddFields(table, {{"EXTRA", 'C', 10, 0, 0}}), r4success);
  EXPECT_EQ(Walk(*table, "NAME_TAG"), (std::vector<std::uint32_t>{2, 3, 1}));
  EXPECT_EQ(Walk(*table, "ID_ND_TAG"), (std::vector<std::uint32_t>{2, 3}));
  ExpectTagsMatchRebuild(*table);
}

// Random appends, edits, deletes, recalls and packs from two contexts; every
// tag always equals a build from scratch.
TEST_F(IndexTest, RandomChangesKeepEveryTagEqualToARebuild) {
  Data4* second = other.Open(path);
  ASSERT_NE(second, nullptr);
  std::mt19937 random(20261218);
  int refused = 0;
  for (int step = 0; step < 3000; ++step) {
    Data4& t = random() % 4 == 0 ? *second : *table;
    const std::uint32_t count = t.RecCount();
    const int action = static_cast<int>(random() % 100);
    if (action < 40 || count == 0) {
      ASSERT_EQ(t.AppendStart(), r4success);
      Set(t, "NAME", std::string(1, static_cast<char>('a' + random() % 26)) + std::to_string(random() % 50));
      Field4(t, "COUNT").AssignInt(static_cast<int>(random() % 20) - 5);
      Set(t, "DAY", random() % 5 == 0 ? "" : "202401" + std::to_string(10 + random() % 20));
      ASSERT_EQ(t.Append(), r4success);
      continue;
    }
    ASSERT_EQ(t.Go(1 + random() % count), r4success);
    if (action < 70) {
      Field4(t, "COUNT").AssignInt(static_cast<int>(random() % 20) - 5);
      if (random() % 2) Set(t, "NAME", "edit" + std::to_string(random() % 30));
      if (random() % 10 == 0) Field4(t, "ID").AssignDouble(1 + random() % count);  // mostly a duplicate
      const int rc = t.Write();
      ASSERT_TRUE(rc == r4success || rc == r4unique) << rc;
      refused += rc == r4unique;
    } else if (action < 85) {
      ASSERT_EQ(t.DeleteRecord(), r4success);
      ASSERT_EQ(t.Write(), r4success);
    } else if (action < 98) {
      ASSERT_EQ(t.Recall(), r4success);
      ASSERT_EQ(t.Write(), r4success);
    } else {
      ASSERT_EQ(t.LockAll(), r4success);
      ASSERT_EQ(t.Pack(), r4success);
    }
    ASSERT_EQ(t.Unlock(), r4success);  // as the table layer does after every change
    if (step % 250 == 249) {
      ASSERT_NO_FATAL_FAILURE(ExpectTagsMatchRebuild(*table));
      ASSERT_EQ(second->Select("NAME_TAG"), r4success);
      ASSERT_EQ(second->Top(), r4success);  // reads the rebuilt index
      EXPECT_EQ(TagEntries(*second), TagEntries(*table));
    }
  }
  EXPECT_GT(refused, 0);
  second->Close();
  ASSERT_EQ(table->Close(), r4success);
  table = code.Open(path);
  ASSERT_NE(table, nullptr);
  ExpectTagsMatchRebuild(*table);
}

}  // namespace
}  // namespace tableengine::testing
