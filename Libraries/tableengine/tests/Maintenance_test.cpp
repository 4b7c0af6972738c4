// Zap, memo compaction, copies, added fields and raw file access.
#include "tableengine/EngineCodes.h"
#include "tableengine/File4.h"
#include "tableengine/TableCopy.h"
#include "tableengine/tests/TableTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tableengine::testing {
namespace {

class MaintenanceTest : public ::testing::Test {
protected:
  testing_support::ScopedTempDir dir;
  Code4 code, other;
  std::string path;

  void SetUp() override {
    ApplyConnectionMode(code, 0, 0);
    ApplyConnectionMode(other, 0, 0);
    code.lockPauseMilliseconds = other.lockPauseMilliseconds = 1;
    path = (dir.Path() / "kept.dbf").string();
    Data4* table = code.Create(path, EveryTypeFields());
    ASSERT_NE(table, nullptr);
    for (int i = 1; i <= 6; ++i) {
      AppendNamed(*table, "n" + std::to_string(i));
      Set(*table, "NOTE", "memo of " + std::to_string(i) + std::string(300, '.'));
      table->Write();
    }
    table->Close();
  }

  std::string Names(Data4& table) {
    std::string names;
    for (int rc = table.Top(); rc == r4success; rc = table.Skip(1)) {
      names += TextOf(table, "NAME").substr(0, 2) + (table.Deleted() ? "*" : "") + " ";
    }
    return names;
  }
};

TEST_F(MaintenanceTest, ZapToTheEndUnderATableLockKeepsTheCounter) {
  Data4* table = code.Open(path);
  Data4* watcher = other.Open(path);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Zap(), e4notLocked);
  ASSERT_EQ(table->LockAll(), r4success);
  ASSERT_EQ(table->Zap(3), r4success);
  EXPECT_EQ(watcher->RecCount(), 2u);
  EXPECT_EQ(Names(*watcher), "n1 n2 ");
  ASSERT_EQ(table->Zap(1, 1000000000), r4success);
  table->Unlock();
  EXPECT_EQ(watcher->RecCount(), 0u);
  EXPECT_EQ(AppendNamed(*table, "next"), 7);  // ids are never given twice
  EXPECT_EQ(std::filesystem::file_size(path), table->Header().headerLength + table->Header().recordLength + 1u);
}

TEST_F(MaintenanceTest, ZapInsideTheTableNeedsThatNobodyElseHasItOpen) {
  Data4* table = code.Open(path);
  ASSERT_EQ(table->LockAll(), r4success);
  Data4* watcher = other.Open(path);
  EXPECT_EQ(table->Zap(2, 3), r4locked);
  watcher->Close();
  ASSERT_EQ(table->Zap(2, 3), r4success);
  EXPECT_EQ(Names(*table), "n1 n4 n5 n6 ");
  ASSERT_EQ(table->Go(2), r4success);
  EXPECT_EQ(Field4memo(*table, "NOTE").Text().substr(0, 9), "memo of 4");
  EXPECT_TRUE(table->TableLocked());
  EXPECT_NE(other.Open(path), nullptr);  // shared again afterwards
}

TEST_F(MaintenanceTest, MemoCompactionKeepsEveryMemoAndGivesSpaceBack) {
  Data4* table = code.Open(path);
  for (int round = 0; round < 5; ++round) {
    for (std::uint32_t n = 1; n <= 6; ++n) {
      table->Go(n);
      table->Lock(n);
      Set(*table, "NOTE", "round " + std::to_string(round) + " of " + std::to_string(n) + std::string(200, '-'));
      ASSERT_EQ(table->Write(), r4success);
    }
  }
  table->Go(2);
  table->Lock(2);
  Set(*table, "NOTE", "");
  table->Write();
  table->Unlock();
  const std::string memoPath = (dir.Path() / "kept.fpt").string();
  const auto before = std::filesystem::file_size(memoPath);
  Data4* watcher = other.Open(path);
  ASSERT_EQ(table->LockAll(), r4success);
  EXPECT_EQ(table->MemoCompress(), r4locked);
  watcher->Close();
  ASSERT_EQ(table->MemoCompress(), r4success);
  EXPECT_LT(std::filesystem::file_size(memoPath), before / 4);
  for (std::uint32_t n = 1; n <= 6; ++n) {
    ASSERT_EQ(table->Go(n), r4success);
    const std::string expected = n == 2 ? "" : "round 4 of " + std::to_string(n) + std::string(200, '-');
    EXPECT_EQ(Field4memo(*table, "NOTE").Text(), expected);
  }
  AppendNamed(*table, "after");
  Set(*table, "NOTE", "still writable");
  ASSERT_EQ(table->Write(), r4success);
  ASSERT_EQ(Field4memo(*table, "NOTE").Text(), "still writable");
}

TEST_F(MaintenanceTest, CompressedCopyIsPackedAndKeepsIdsStampsAndTheCounter) {
  Data4* table = code.Open(path);
  table->Go(3);
  table->Lock(3);
  table->DeleteRecord();
  table->Unlock();
  table->Go(6);
  const std::string stamp = TextOf(*table, "TS");
  const std::string copyPath = (dir.Path() / "copy").string();
  ASSERT_EQ(CopyCompressed(*table, copyPath), r4success);
  Data4* copy = code.Open(copyPath);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Names(*copy), "n1 n2 n4 n5 n6 ");
  copy->Go(5);
  EXPECT_EQ(Field4(*copy, "ID").GetDouble(), 6);
  EXPECT_EQ(TextOf(*copy, "TS"), stamp);
  EXPECT_EQ(Field4memo(*copy, "NOTE").Text().substr(0, 9), "memo of 6");
  EXPECT_EQ(copy->FieldInfo()[3].attribute, kAttributeAutoIncrement);
  EXPECT_EQ(AppendNamed(*copy, "new"), 7);
}

TEST_F(MaintenanceTest, EmptyCopiesWithAndWithoutTheAutomaticAttributes) {
  Data4* table = code.Open(path);
  const std::string plain = (dir.Path() / "plain").string();
  const std::string automatic = (dir.Path() / "automatic").string();
  ASSERT_EQ(CreateEmptyCopy(*table, plain, false), r4success);
  ASSERT_EQ(CreateEmptyCopy(*table, automatic, true), r4success);
  Data4* a = code.Open(plain);
  Data4* b = code.Open(automatic);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->RecCount(), 0u);
  EXPECT_EQ(a->FieldInfo()[3].attribute, kAttributeNone);
  EXPECT_EQ(a->FieldInfo()[6].attribute, kAttributeNone);
  EXPECT_EQ(b->FieldInfo()[3].attribute, kAttributeAutoIncrement);
  EXPECT_EQ(b->FieldInfo()[6].attribute, kAttributeAutoTimestamp);
  EXPECT_EQ(a->FieldInfo().size(), table->FieldInfo().size());
}

TEST_F(MaintenanceTest, AddedFieldsComeAfterTheOldOnesAndRecordsStay) {
  Data4* table = code.Open(path);
  table->Go(2);
  table->Lock(2);
  table->DeleteRecord();
  table->Unlock();
  ASSERT_EQ(AddFields(table, {{"EXTRA", 'C', 300, 0, 0}, {"MORE", 'M', 4, 0, 0}}), r4success);
  ASSERT_NE(table, nullptr);
  const Field4InfoList info = table->FieldInfo();
  ASSERT_EQ(info.size(), EveryTypeFields().size() + 2);
  EXPECT_EQ(info.back().name, "MORE");
  EXPECT_EQ(Names(*table), "n1 n2* n3 n4 n5 n6 ");
  table->Go(4);
  EXPECT_EQ(Field4memo(*table, "NOTE").Text().substr(0, 9), "memo of 4");
  EXPECT_EQ(TextOf(*table, "EXTRA"), std::string(300, ' '));
  EXPECT_EQ(AppendNamed(*table, "x"), 7);

  Field4InfoList many;
  for (int i = 0; i < 250; ++i) many.push_back({"G" + std::to_string(i), 'I', 4, 0, 0});
  Data4* before = table;
  EXPECT_EQ(AddFields(table, many), e4structure);
  EXPECT_EQ(table, before);
  EXPECT_EQ(table->RecCount(), 7u);

  Data4* watcher = other.Open(path);
  ASSERT_NE(watcher, nullptr);
  EXPECT_EQ(AddFields(table, {{"LATE", 'I', 4, 0, 0}}), r4locked);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->FieldInfo().size(), info.size());
}

// What the header repair of the table layer does through the raw file: a
// header that counts more records than the file holds opens as "not a data
// file" until the count is set from the length.
TEST_F(MaintenanceTest, ACountBeyondTheFileIsNotADataFileUntilRepairedThroughTheRawFile) {
  Data4* table = code.Open(path);
  const std::uint32_t headerLength = table->Header().headerLength;
  const std::uint32_t recordLength = table->Header().recordLength;
  table->Close();
  std::filesystem::resize_file(path, headerLength + recordLength * 4 + recordLength / 2);
  File4 file;
  ASSERT_EQ(file.Open(code, path), r4success);
  std::uint8_t header[32];
  ASSERT_EQ(file.Read(0, header, sizeof header), 32);
  EXPECT_EQ(header[4], 6);
  EXPECT_EQ(code.Open(path), nullptr);
  EXPECT_EQ(code.ErrorCode(), e4data);
  header[4] = static_cast<std::uint8_t>((file.Length() - headerLength) / recordLength);
  ASSERT_EQ(file.Write(0, header, sizeof header), r4success);
  ASSERT_EQ(file.SetLength(headerLength + recordLength * header[4]), r4success);
  file.Close();
  table = code.Open(path);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Names(*table), "n1 n2 n3 n4 ");

  Code4 exclusive;
  ApplyConnectionMode(exclusive, 2, 0);
  EXPECT_EQ(file.Open(exclusive, path), r4noOpen);  // shared by another context
}

}  // namespace
}  // namespace tableengine::testing
