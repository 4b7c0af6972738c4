// Ten contexts of this process and ten of a child process work on one set of
// tables at once for a few seconds: appends, edits checked by "TS", deletes,
// packs under the table lock, seeks and relations. Afterwards every table
// and tag checks out, no id is shared, no acknowledged change is lost, every
// edit that met another's write was refused, no lock call waited past
// its attempts, and no read stood on a record that a pack had moved.
#include "tableengine/tests/ChildProcess.h"
#include "tableengine/tests/IndexTestSupport.h"
#include "tableengine/tests/child/StressWorker.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace tableengine::testing {
namespace {

constexpr unsigned kSeed = 35;
constexpr int kContexts = 10;
constexpr int kSeconds = 3;

struct StressLog {
  std::set<long long> appended, deleted, missed;
  std::map<long long, int> edits;  // acknowledged edits per id
  int conflicts = 0, refusedLocks = 0, packs = 0;
  long long longestLockMilliseconds = 0;
  std::vector<std::string> unexpected, readsElsewhere;

  static StressLog Read(const std::string& path) {
    StressLog log;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      char kind = 0;
      long long value = 0;
      fields >> kind >> value;
      switch (kind) {
        case 'A': log.appended.insert(value); break;
        case 'D': log.deleted.insert(value); break;
        case 'S': log.missed.insert(value); break;
        case 'E': ++log.edits[value]; break;
        case 'C': ++log.conflicts; break;
        case 'B': ++log.refusedLocks; break;
        case 'P': ++log.packs; break;
        case 'K': log.readsElsewhere.push_back(line); break;
        case 'W': log.longestLockMilliseconds = std::max(log.longestLockMilliseconds, value); break;
        default: log.unexpected.push_back(line); break;
      }
    }
    return log;
  }
};

// The tags of a table equal a build from scratch.
void ExpectTagsEqualRebuild(Data4& table) {
  const auto kept = TagEntries(table);
  ASSERT_EQ(table.LockAll(), r4success);
  ASSERT_EQ(table.Reindex(), r4success);
  ASSERT_EQ(table.Unlock(), r4success);
  EXPECT_EQ(kept, TagEntries(table)) << table.FileName();
}

TEST(StressTest, TwentyContextsOfTwoProcessesLoseNothingAndShareNoId) {
  testing_support::ScopedTempDir dir;
  const std::string assets = (dir.Path() / "Asset.dbf").string();
  const std::string joins = (dir.Path() / "JoinAsset.dbf").string();
  const std::string logPath = (dir.Path() / "stress.log").string();
  {
    Code4 code;
    Data4* table = code.Create(assets, StressAssetFields(), StressAssetTags());
    ASSERT_NE(table, nullptr);
    for (std::uint32_t i = 0; i < kHotRecords; ++i) {
      ASSERT_EQ(table->AppendStart(), r4success);
      Field4(*table, "NAME").AssignText("hot " + std::to_string(i));
      Field4memo(*table, "NOTE").AssignText("0");
      ASSERT_EQ(table->Append(), r4success);
    }
    ASSERT_NE(code.Create(joins, StressJoinFields(), StressJoinTags()), nullptr);
  }
  const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  ASSERT_GE(log, 0);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kSeconds);
  const pid_t child = Spawn({TABLEENGINE_CAMPAIGN, "stress", assets, joins, logPath, std::to_string(kContexts),
                             std::to_string(kSeconds), std::to_string(kSeed + 100)});
  ASSERT_GT(child, 0);
  RunStressWorkers(assets, joins, log, kContexts, kSeed, true, until);
  const int status = WaitFor(child);
  close(log);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const StressLog acknowledged = StressLog::Read(logPath);
  EXPECT_EQ(acknowledged.unexpected, std::vector<std::string>{}) << "seed " << kSeed;
  Code4 code;
  ApplyConnectionMode(code, 0, 0);
  Data4* table = code.Open(assets);
  ASSERT_NE(table, nullptr);
  std::map<long long, bool> present;  // id: deleted
  std::set<long long> live;
  for (int rc = table->Top(); rc == r4success; rc = table->Skip(1)) {
    const long long id = static_cast<long long>(Field4(*table, "ID").GetDouble());
    ASSERT_TRUE(present.emplace(id, table->Deleted()).second) << "id " << id << " shared";
    if (table->Deleted()) continue;
    live.insert(id);
    const int count = Field4(*table, "COUNT").GetInt();
    EXPECT_EQ(Field4memo(*table, "NOTE").Text(), std::to_string(count)) << "id " << id;
    // Each acknowledged edit added one to what it read under an unchanged
    // "TS": an edit that overwrote another's unseen would show here.
    const auto edits = acknowledged.edits.find(id);
    EXPECT_EQ(count, edits == acknowledged.edits.end() ? 0 : edits->second) << "edits of " << id << " lost";
  }
  for (long long id : acknowledged.appended) {
    if (acknowledged.deleted.count(id) != 0) continue;
    EXPECT_EQ(live.count(id), 1u) << "lost id " << id;
  }
  for (long long id : acknowledged.deleted) EXPECT_EQ(live.count(id), 0u) << "delete of " << id << " lost";
  for (long long id : acknowledged.missed) EXPECT_EQ(live.count(id), 0u) << "a seek missed live id " << id;
  EXPECT_EQ(Walk(*table, "ID_ND_TAG").size(), live.size());
  ExpectTagsEqualRebuild(*table);
  Data4* joinTable = code.Open(joins);
  ASSERT_NE(joinTable, nullptr);
  std::set<double> joinIds;
  std::multiset<long long> joinedAssets;
  for (int rc = joinTable->Top(); rc == r4success; rc = joinTable->Skip(1)) {
    EXPECT_TRUE(joinIds.insert(Field4(*joinTable, "ID").GetDouble()).second) << "join id shared";
    joinedAssets.insert(static_cast<long long>(Field4(*joinTable, "ASSET_ID").GetDouble()));
  }
  for (long long id : acknowledged.appended) EXPECT_EQ(joinedAssets.count(id), 1u) << "join row of " << id;
  ExpectTagsEqualRebuild(*joinTable);

  // Three attempts with a 5 ms pause; the slack covers a slow machine, not a
  // lock that waits for its holder.
  EXPECT_LT(acknowledged.longestLockMilliseconds, 1000) << "a lock call blocked";
  // A read without a lock either lands on what it sought or is refused; it
  // never stands on a record that another's pack moved under it.
  EXPECT_EQ(acknowledged.readsElsewhere, std::vector<std::string>{}) << "seed " << kSeed;
  EXPECT_GT(acknowledged.packs, 0);
  EXPECT_GT(acknowledged.conflicts, 0) << "no edit met another's write; the check went unexercised";
  std::printf("%zu appends, %zu deletes, %d packs, %d edits refused with %d, %d locks refused, "
              "longest lock call %lld ms\n",
              acknowledged.appended.size(), acknowledged.deleted.size(), acknowledged.packs, acknowledged.conflicts,
              kEditConflict, acknowledged.refusedLocks, acknowledged.longestLockMilliseconds);
}

}  // namespace
}  // namespace tableengine::testing
