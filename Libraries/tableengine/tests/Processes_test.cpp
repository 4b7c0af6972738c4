// Real child processes (fork and exec of tableengine_child) appending to and
// editing one table: with another process at the same time, and killed with
// SIGKILL at random moments.
#include "tableengine/EngineCodes.h"
#include "tableengine/TablePaths.h"
#include "tableengine/tests/ChildProcess.h"
#include "tableengine/tests/IndexPagesTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace tableengine::testing {
namespace {

class ProcessesTest : public ::testing::Test {
protected:
  testing_support::ScopedTempDir dir;
  std::string path;

  void SetUp() override {
    path = (dir.Path() / "busy.dbf").string();
    Code4 code;
    Data4* table = code.Create(path, EveryTypeFields());
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 4; ++i) AppendNamed(*table, "counter");
    for (std::uint32_t n = 1; n <= 4; ++n) {
      table->Go(n);
      Field4(*table, "COUNT").AssignInt(0);
      Field4memo(*table, "NOTE").AssignText("memo 0");
    }
    table->Close();
  }
};

TEST_F(ProcessesTest, TwoProcessesOfFiveContextsEachShareNoIdAndLoseNoEdit) {
  constexpr int kContexts = 5, kAppends = 200, kIncrements = 200;
  std::vector<pid_t> children;
  for (int i = 0; i < 2; ++i) {
    children.push_back(Spawn({TABLEENGINE_CHILD, "hammer", path, std::to_string(kContexts),
                              std::to_string(kAppends), std::to_string(kIncrements)}));
  }
  for (pid_t child : children) {
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  Code4 code;
  Data4* table = code.Open(path);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->RecCount(), 4u + 2 * kContexts * kAppends);
  std::set<double> ids;
  long total = 0;
  for (int rc = table->Top(); rc == r4success; rc = table->Skip(1)) {
    EXPECT_TRUE(ids.insert(Field4(*table, "ID").GetDouble()).second) << "doubled id";
    if (table->RecNo() <= 4) total += Field4(*table, "COUNT").GetInt();
  }
  EXPECT_EQ(total, 2L * kContexts * kIncrements);
  EXPECT_EQ(table->AutoIncrementNext(), 5u + 2 * kContexts * kAppends);
}

// After each kill the table opens, holds every record whose append was
// acknowledged exactly once, and every acknowledged edit (a record's COUNT
// and its memo change together, so they must still agree).
TEST_F(ProcessesTest, ATableSurvivesItsWriterBeingKilledAtRandomMoments) {
  const std::string log = (dir.Path() / "acknowledged.log").string();
  std::mt19937 random(12345);
  int repairs = 0;
  for (int kill = 0; kill < 200; ++kill) {
    const int status = RunUntilKilled({TABLEENGINE_CHILD, "churn", path, log}, log, random, 8000, 1000);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);

    std::map<long long, int> acknowledgedCounts;
    std::set<long long> acknowledgedIds;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      char kind = 0;
      long long id = 0;
      int count = 0;
      fields >> kind >> id;
      if (kind == 'A') acknowledgedIds.insert(id);
      if (kind == 'E' && fields >> count) acknowledgedCounts[id] = std::max(acknowledgedCounts[id], count);
    }
    Code4 code;
    ApplyConnectionMode(code, 0, 0);
    Data4* table = code.Open(path);
    ASSERT_NE(table, nullptr) << "after kill " << kill << ": " << code.ErrorCode();
    repairs += table->RepairedAtOpen() ? 1 : 0;
    std::map<long long, int> counts;
    for (int rc = table->Top(); rc == r4success; rc = table->Skip(1)) {
      const long long id = static_cast<long long>(Field4(*table, "ID").GetDouble());
      const int count = Field4(*table, "COUNT").GetInt();
      ASSERT_TRUE(counts.emplace(id, count).second) << "id " << id << " doubled after kill " << kill;
      // Memos are read back for the records that were edited; the others
      // still hold what their append wrote.
      if (count == 0) continue;
      ASSERT_EQ(Field4memo(*table, "NOTE").Text(), "memo " + std::to_string(count))
          << "record " << id << " after kill " << kill;
    }
    for (long long id : acknowledgedIds) ASSERT_EQ(counts.count(id), 1u) << "lost id " << id << " after kill " << kill;
    for (const auto& [id, count] : acknowledgedCounts) {
      ASSERT_GE(counts[id], count) << "lost edit of " << id << " after kill " << kill;
    }
    EXPECT_GT(table->AutoIncrementNext(), static_cast<std::uint64_t>(counts.rbegin()->first));
  }
  // Some kills land inside a change of several files.
  EXPECT_GT(repairs, 0);
  std::printf("%d of 200 kills left a change of several files unfinished\n", repairs);
}

// What a killed child logged: appended ids, ids it began and finished
// deleting, packs and reindexes.
struct KillLog {
  std::set<long long> appended, deleting, deleted;
  int packs = 0, reindexes = 0;
};

KillLog ReadKillLog(const std::string& log) {
  KillLog read;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    char kind = 0;
    long long id = 0;
    fields >> kind >> id;
    if (kind == 'A') read.appended.insert(id);
    if (kind == 'd') read.deleting.insert(id);
    if (kind == 'D') read.deleted.insert(id);
    read.packs += kind == 'P';
    read.reindexes += kind == 'R';
  }
  return read;
}

// Opens an indexed table after a kill as the table layer would: when the
// index answers 70, it is made anew from the tags, exclusively, first.
Data4* OpenAfterKill(Code4& code, const std::string& path, const Tag4InfoList& tags, int& rebuilt) {
  ApplyConnectionMode(code, 0, 0);
  code.errorOnOpenFailure = false;
  Data4* table = code.Open(path);
  if (table != nullptr) return table;
  EXPECT_EQ(code.ErrorCode(), r4noOpen);
  code.autoOpenIndex = false;
  code.accessMode = kOpenDenyRW;
  table = code.Open(path);
  if (table == nullptr || table->CreateIndex(tags) != r4success || table->Close() != r4success) return nullptr;
  ApplyConnectionMode(code, 0, 0);
  code.autoOpenIndex = true;
  ++rebuilt;
  return code.Open(path);
}

// Every acknowledged live record once, every acknowledged delete kept, and
// every tag equal to a build from scratch; the live records' count.
void ExpectSurvivorsOfKill(Data4& table, const KillLog& log, int kill, std::size_t& live) {
  std::map<long long, bool> present;  // id: marked deleted
  for (int rc = table.Top(); rc == r4success; rc = table.Skip(1)) {
    const long long id = static_cast<long long>(Field4(table, "ID").GetDouble());
    ASSERT_TRUE(present.emplace(id, table.Deleted()).second) << "id " << id << " doubled after kill " << kill;
  }
  for (long long id : log.appended) {
    if (log.deleted.count(id) != 0) {
      ASSERT_TRUE(present.count(id) == 0 || present[id]) << "delete of " << id << " lost after kill " << kill;
    } else if (log.deleting.count(id) == 0) {
      ASSERT_EQ(present.count(id), 1u) << "lost id " << id << " after kill " << kill;
      ASSERT_FALSE(present[id]) << "id " << id << " deleted by nobody after kill " << kill;
    }
  }
  live = 0;
  for (const auto& [id, gone] : present) live += gone ? 0 : 1;
  const auto kept = TagEntries(table);
  ASSERT_EQ(table.Reindex(), r4success);
  ASSERT_EQ(kept, TagEntries(table)) << "after kill " << kill;
}

// Killed while appending, deleting, packing or reindexing an indexed table:
// afterwards the table opens (or, when the kill cut an index write short,
// answers 70 and opens after the index repair of the table layer), holds
// every acknowledged live record exactly once, keeps every acknowledged
// delete (a delete the kill interrupted may have happened or not), and every tag equals a build from scratch.
TEST_F(ProcessesTest, AnIndexedTableSurvivesKillsDuringPackAndReindex) {
  const std::string indexed = (dir.Path() / "maintained.dbf").string();
  {
    Code4 code;
    ASSERT_NE(code.Create(indexed, IndexedFields(), IndexedTags()), nullptr);
  }
  const std::string log = (dir.Path() / "maintained.log").string();
  std::mt19937 random(54321);
  int repairs = 0, rebuilt = 0, packs = 0, reindexes = 0;
  for (int kill = 0; kill < 150; ++kill) {
    // On every other run the table is open here too, so the child packs in
    // place instead of renaming new files in.
    Code4 watching;
    ApplyConnectionMode(watching, 0, 0);
    Data4* watcher = kill % 2 ? watching.Open(indexed) : nullptr;
    const int status = RunUntilKilled({TABLEENGINE_CHILD, "maintain", indexed, log}, log, random, 8000, 1000);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    if (watcher != nullptr) watcher->Close();

    const KillLog logged = ReadKillLog(log);
    packs = logged.packs;
    reindexes = logged.reindexes;
    Code4 code;
    Data4* table = OpenAfterKill(code, indexed, IndexedTags(), rebuilt);
    ASSERT_NE(table, nullptr) << "after kill " << kill << ": " << code.ErrorCode();
    repairs += table->RepairedAtOpen() ? 1 : 0;
    std::size_t live = 0;
    // The walk in the tag is taken before the survivors' check rebuilds it.
    const std::size_t inTag = Walk(*table, "ID_ND_TAG").size();
    ASSERT_NO_FATAL_FAILURE(ExpectSurvivorsOfKill(*table, logged, kill, live));
    EXPECT_EQ(inTag, live) << "after kill " << kill;
  }
  EXPECT_GT(packs, 0);
  EXPECT_GT(reindexes, 0);
  std::printf("of 150 kills %d left a change unfinished and %d cut an index write short; %d packs, %d reindexes\n",
              repairs, rebuilt, packs, reindexes);
}

// Killed while its changes split and empty the pages of deep trees (wide
// keys, three or four to a leaf): afterwards the table opens (or answers 70
// and opens after the index repair), holds every acknowledged record once,
// keeps every acknowledged delete, every tag equals a build from scratch,
// and the file's trees can still be updated page by page.
TEST_F(ProcessesTest, AnIndexSurvivesKillsDuringPageSplits) {
  const std::string wide = (dir.Path() / "wide.dbf").string();
  {
    Code4 code;
    ASSERT_NE(code.Create(wide, WideKeyFields(), WideKeyTags()), nullptr);
  }
  const std::string log = (dir.Path() / "wide.log").string();
  std::mt19937 random(8642);
  int rebuilt = 0;
  for (int kill = 0; kill < 80; ++kill) {
    const int status = RunUntilKilled({TABLEENGINE_CHILD, "split", wide, log}, log, random, 8000, 1000);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    const KillLog logged = ReadKillLog(log);
    Code4 code;
    Data4* table = OpenAfterKill(code, wide, WideKeyTags(), rebuilt);
    ASSERT_NE(table, nullptr) << "after kill " << kill << ": " << code.ErrorCode();
    std::size_t live = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectSurvivorsOfKill(*table, logged, kill, live));
    ASSERT_EQ(table->Close(), r4success);
    CdxImage image;
    ASSERT_EQ(DecodeFile(IndexPathFor(wide), image), r4success);
    for (const CdxTagLayout& layout : image.layouts) ASSERT_FALSE(layout.levels.empty()) << "after kill " << kill;
  }
  std::printf("of 80 kills %d cut an index write short\n", rebuilt);
}

}  // namespace
}  // namespace tableengine::testing
