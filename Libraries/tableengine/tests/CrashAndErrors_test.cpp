// Write-in-progress marks and cut-short replacements found at open, damaged
// files, and the error state and hook of a context.
#include "tableengine/DbfHeader.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/FileLocks.h"
#include "tableengine/FileSetReplacement.h"
#include "tableengine/tests/TableTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tableengine::testing {
namespace {

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class CrashAndErrorsTest : public ::testing::Test {
protected:
  testing_support::ScopedTempDir dir;
  Code4 code;
  std::string path;

  void SetUp() override {
    path = (dir.Path() / "t.dbf").string();
    Data4* table = code.Create(path, EveryTypeFields());
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 3; ++i) AppendNamed(*table, "r" + std::to_string(i));
    table->Close();
  }

  // What a writer killed inside a change leaves: the mark set, the last
  // record on disk, the header neither counting it nor its id.
  void SimulateKilledAppend() {
    std::vector<std::uint8_t> bytes = FileBytes(path);
    DbfHeader header;
    ASSERT_EQ(ParseDbfHeader(bytes.data(), bytes.size(), bytes.size(), header), r4success);
    bytes[kWriteMarkOffset] = 1;
    bytes[4] = 2;  // the third append "not yet counted"
    const std::size_t counter = kTableHeaderSize + kDescriptorSize * 3 + 24;
    bytes[counter] = 3;  // and its id not yet taken from the counter
    WriteBytes(path, bytes);
  }
};

TEST_F(CrashAndErrorsTest, AMarkWhoseWriterIsGoneIsRepairedAtOpen) {
  SimulateKilledAppend();
  Data4* table = code.Open(path);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->RepairedAtOpen());
  EXPECT_EQ(table->Header().writeMark, 0);
  EXPECT_EQ(table->RecCount(), 2u);  // the uncounted record was never acknowledged
  EXPECT_EQ(table->AutoIncrementNext(), 3u);  // above every id the table holds
  EXPECT_EQ(AppendNamed(*table, "again"), 3);
  table->Close();
  EXPECT_EQ(FileBytes(path)[kWriteMarkOffset], 0);
}

TEST_F(CrashAndErrorsTest, AMarkOfAWriterStillAtWorkIsLeftAlone) {
  SimulateKilledAppend();
  int writer = open(path.c_str(), O_RDWR);
  ASSERT_EQ(TryLock(writer, true, kAppendLock, 1), LockResult::Taken);
  Data4* table = code.Open(path);
  ASSERT_NE(table, nullptr);
  EXPECT_FALSE(table->RepairedAtOpen());
  table->Close();
  close(writer);
  Code4 readOnly;
  ApplyConnectionMode(readOnly, 1, 0);
  EXPECT_EQ(readOnly.Open(path), nullptr);  // cannot repair, so it cannot open
  EXPECT_EQ(readOnly.ErrorCode(), r4noOpen);
}

TEST_F(CrashAndErrorsTest, AReplacementCutShortIsUndoneBeforeItsCommitAndFinishedAfter) {
  const std::vector<std::uint8_t> original = FileBytes(path);
  std::vector<std::uint8_t> replaced = original;
  replaced[4] = 1;  // the new file holds one record
  replaced.resize(replaced.size() - 2u * code.Open(path)->Header().recordLength);
  code.CloseAll();

  WriteBytes(FileSetReplacement::StagingName(path), replaced);
  Data4* table = code.Open(path);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->RecCount(), 3u);
  EXPECT_FALSE(std::filesystem::exists(FileSetReplacement::StagingName(path)));
  table->Close();

  WriteBytes(FileSetReplacement::StagingName(path), replaced);
  std::ofstream(path + ".rpl") << path << "\n" << "/etc/passwd\n";
  table = code.Open(path);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->RecCount(), 1u);
  EXPECT_FALSE(std::filesystem::exists(path + ".rpl"));
  EXPECT_TRUE(std::filesystem::exists("/etc/passwd"));
}

TEST_F(CrashAndErrorsTest, DamagedHeadersAreNotADataFile) {
  const std::vector<std::uint8_t> good = FileBytes(path);
  struct Damage {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
    std::size_t cut;  // keep only this many bytes (0: all)
  } damages[] = {
      {"unknown version", 0, 0x99, 0},
      {"header length beyond the file", 9, 0xFF, 0},
      {"header length too short", 8, 10, 0},
      {"record length too short", 10, 3, 0},
      {"field width zero", 32 + 16, 0, 0},
      {"integer of width 5", 32 + 32 * 2 + 16, 5, 0},
      {"no terminator", 32 + 32 * 14, 'X', 0},
      {"cut inside the header", 0, 0x30, 40},
      {"cut inside the records", 0, 0x30, good.size() - 20},
      {"empty", 0, 0x30, 1},
  };
  for (const Damage& damage : damages) {
    std::vector<std::uint8_t> bytes = good;
    bytes[damage.offset] = damage.value;
    if (damage.cut != 0) bytes.resize(damage.cut);
    WriteBytes(path, bytes);
    EXPECT_EQ(code.Open(path), nullptr) << damage.what;
    EXPECT_EQ(code.ErrorCode(), e4data) << damage.what;
  }
}

TEST_F(CrashAndErrorsTest, AMemoPointerOutsideTheMemoFileIsAnErrorNotARead) {
  Data4* table = code.Open(path);
  table->Go(1);
  Set(*table, "NOTE", "fine");
  table->Write();
  const std::uint32_t offset = table->Header().headerLength + table->Field(table->FieldNumber("NOTE")).offset;
  table->Close();
  for (std::uint32_t block : {3u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    std::vector<std::uint8_t> bytes = FileBytes(path);
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(block >> (8 * i));
    WriteBytes(path, bytes);
    table = code.Open(path);
    ASSERT_NE(table, nullptr);
    table->Go(1);
    EXPECT_EQ(Field4memo(*table, "NOTE").Text(), "") << block;
    EXPECT_EQ(code.ErrorCode(), e4memo) << block;
    table->Close();
  }
  std::vector<std::uint8_t> memo = FileBytes((dir.Path() / "t.fpt").string());
  memo[6] = memo[7] = 0;  // block size 0
  WriteBytes((dir.Path() / "t.fpt").string(), memo);
  EXPECT_EQ(code.Open(path), nullptr);
  EXPECT_EQ(code.ErrorCode(), e4memo);
}

TEST_F(CrashAndErrorsTest, TheHookHearsEveryErrorButNotAFailedOpenWhenToldSo) {
  std::vector<int> heard;
  code.SetErrorHook([&](Code4*, int number, long, const char*, const char*, const char*) { heard.push_back(number); });
  code.errorOnOpenFailure = false;
  EXPECT_EQ(code.Open((dir.Path() / "missing").string()), nullptr);
  EXPECT_EQ(code.ErrorCode(), r4noOpen);
  EXPECT_TRUE(heard.empty());
  code.errorOnOpenFailure = true;
  EXPECT_EQ(code.Open((dir.Path() / "missing").string()), nullptr);
  EXPECT_EQ(heard, std::vector<int>{r4noOpen});
  Data4* table = code.Open(path);
  table->Go(1);
  EXPECT_EQ(Field4(*table, "DAY").AssignText("not a date"), e4fieldType);
  EXPECT_EQ(heard.back(), e4fieldType);
  EXPECT_STREQ(code.ErrorText(), "Value Does Not Suit the Field Type");
  code.ErrorSet();
  EXPECT_EQ(code.ErrorCode(), 0);
  EXPECT_EQ(Field4(*table, "NOSUCH").AssignInt(1), e4fieldName);
}

TEST_F(CrashAndErrorsTest, ConnectionModesSetTheContext) {
  struct Expected {
    int mode;
    int access;
    bool readOnly;
    int attempts;
    bool enforce;
    std::uint32_t limit;
  } modes[] = {
      {0, kOpenDenyNone, false, 3, true, 983040},
      {1, kOpenDenyNone, true, 3, true, 4194304},
      {2, kOpenDenyRW, false, 1, false, 15728640},
      {3, kOpenDenyRW, false, 1, false, 15728640},
  };
  for (const Expected& e : modes) {
    Code4 context;
    ApplyConnectionMode(context, e.mode, 0);
    EXPECT_EQ(context.accessMode, e.access) << e.mode;
    EXPECT_EQ(context.readOnly, e.readOnly) << e.mode;
    EXPECT_EQ(context.lockAttempts, e.attempts) << e.mode;
    EXPECT_EQ(context.lockEnforce, e.enforce) << e.mode;
    EXPECT_EQ(context.memorySizeMax, e.limit) << e.mode;
    EXPECT_EQ(context.codePage, 127);
    EXPECT_EQ(context.autoUnlock, 2);
    EXPECT_FALSE(context.errorOnOpenFailure);
    ApplyConnectionMode(context, e.mode, 123456);
    EXPECT_EQ(context.memorySizeMax, 123456u);
  }
}

}  // namespace
}  // namespace tableengine::testing
