// kill -9 of a writer at random moments of every kind of change: after each
// kill the table opens (through the table layer's index repair when the kill
// cut an index write short), holds every acknowledged write, every live
// record exactly once, and tags equal to a build from scratch. A killed
// lock holder leaves no lock behind.
#include "tableengine/tests/ChildProcess.h"
#include "tableengine/tests/child/CampaignTable.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace tableengine::testing {
namespace {

constexpr unsigned kSeed = 20261218;

// Opens the table as a shared connection; when the index cannot be opened
// (code 70), makes it anew from the tag list as the table layer's repair
// does, then opens again.
Data4* OpenThroughRepair(Code4& code, const std::string& path, bool& rebuilt) {
  ApplyConnectionMode(code, 0, 0);
  code.errorOnOpenFailure = false;
  Data4* table = code.Open(path);
  rebuilt = false;
  if (table != nullptr || code.ErrorCode() != r4noOpen) return table;
  code.ErrorSet();
  code.autoOpenIndex = false;
  code.accessMode = kOpenDenyRW;
  table = code.Open(path);
  if (table == nullptr || table->CreateIndex(IndexedTags()) != r4success || table->Close() != r4success) return nullptr;
  ApplyConnectionMode(code, 0, 0);
  code.autoOpenIndex = true;
  rebuilt = true;
  return code.Open(path);
}

struct KillOutcome {
  bool repairedAtOpen = false;
  bool indexRebuilt = false;
};

// Every check after one kill; the failure message names the kill.
void ExpectAcknowledgedWritesKept(const std::string& path, const AcknowledgedLog& log, const std::string& where,
                                  KillOutcome& outcome) {
  Code4 code;
  Data4* table = OpenThroughRepair(code, path, outcome.indexRebuilt);
  ASSERT_NE(table, nullptr) << where << ": " << code.ErrorCode();
  outcome.repairedAtOpen = table->RepairedAtOpen();
  std::map<long long, bool> present;  // id: marked deleted
  std::map<long long, int> counts;
  long long highest = 0;
  for (int rc = table->Top(); rc == r4success; rc = table->Skip(1)) {
    const long long id = static_cast<long long>(Field4(*table, "ID").GetDouble());
    ASSERT_TRUE(present.emplace(id, table->Deleted()).second) << "id " << id << " doubled " << where;
    const int count = Field4(*table, "COUNT").GetInt();
    counts[id] = count;
    highest = std::max(highest, id);
    ASSERT_EQ(Field4memo(*table, "NOTE").Text(), MemoFor(count)) << "memo of " << id << " " << where;
  }
  for (long long id : log.appended) {
    if (log.deleted.count(id) != 0) {
      ASSERT_TRUE(present.count(id) == 0 || present[id]) << "delete of " << id << " lost " << where;
    } else if (log.deleting.count(id) == 0) {
      ASSERT_EQ(present.count(id), 1u) << "lost id " << id << " " << where;
      ASSERT_FALSE(present[id]) << "id " << id << " deleted by nobody " << where;
    }
  }
  for (const auto& [id, count] : log.edits) {
    if (present.count(id) == 0) continue;
    ASSERT_GE(counts[id], count) << "lost edit of " << id << " " << where;
  }
  for (const std::string& name : log.addedFields) {
    ASSERT_GE(table->FieldNumber(name), 0) << "lost field " << name << " " << where;
  }
  EXPECT_GT(table->AutoIncrementNext(), static_cast<std::uint64_t>(highest)) << where;
  std::size_t live = 0;
  for (const auto& [id, gone] : present) live += gone ? 0 : 1;
  ASSERT_EQ(Walk(*table, "ID_ND_TAG").size(), live) << where;
  const auto kept = TagEntries(*table);
  ASSERT_EQ(table->Reindex(), r4success) << where;
  ASSERT_EQ(kept, TagEntries(*table)) << "a tag differs from its rebuild " << where;
}

class CrashCampaignTest : public ::testing::Test {
protected:
  testing_support::ScopedTempDir dir;

  std::string MakeTable(const std::string& name) {
    const std::string path = (dir.Path() / (name + ".dbf")).string();
    Code4 code;
    code.safety = false;
    Data4* table = code.Create(path, CampaignFields(), IndexedTags());
    EXPECT_NE(table, nullptr);
    if (table == nullptr) return path;
    for (int i = 0; i < 5; ++i) {
      table->AppendStart();
      Field4(*table, "NAME").AssignText("seed " + std::to_string(i));
      Field4memo(*table, "NOTE").AssignText(MemoFor(0));
      table->Append();
    }
    table->Close();
    return path;
  }
};

// 7 kinds of change, 75 kills each; each kind works on its own table and log.
TEST_F(CrashCampaignTest, EveryKindOfChangeSurvivesKillsAtRandomMoments) {
  const std::vector<std::string> operations = {"append", "edit", "delete", "pack", "reindex", "addfields", "compact"};
  constexpr int kKillsPerOperation = 75;
  std::mt19937 random(kSeed);
  std::map<std::string, std::string> tables, logs;
  for (const std::string& operation : operations) {
    tables[operation] = MakeTable(operation);
    logs[operation] = (dir.Path() / (operation + ".log")).string();
  }
  std::map<std::string, int> repaired, rebuilt;
  // The line each kind of change logs when it completes, and the window in
  // which its kill lands: it widens while kills come before a completion and
  // narrows after one, so that kills fall inside the change about as often
  // as around it, however long the change takes here.
  const std::map<std::string, char> completion = {{"append", 'A'}, {"edit", 'E'},   {"delete", 'D'},
                                                  {"pack", 'P'},   {"reindex", 'R'}, {"addfields", 'F'},
                                                  {"compact", 'M'}};
  std::map<std::string, double> window;
  for (const std::string& operation : operations) window[operation] = 4000;
  for (int round = 0; round < kKillsPerOperation; ++round) {
    for (const std::string& operation : operations) {
      const std::string where = "after kill " + std::to_string(round) + " of " + operation + " (seed " +
                                std::to_string(kSeed) + ")";
      // On every other round the pack's table is open here too, so the child
      // packs in place under its journal instead of renaming new files in.
      Code4 watching;
      ApplyConnectionMode(watching, 0, 0);
      Data4* watcher = operation == "pack" && round % 2 ? watching.Open(tables[operation]) : nullptr;
      const int before = AcknowledgedLog::Read(logs[operation]).lines[completion.at(operation)];
      const int status =
          RunUntilKilled({TABLEENGINE_CAMPAIGN, "loop", operation, tables[operation], logs[operation]},
                         logs[operation], random, static_cast<unsigned>(window[operation]));
      const bool completed = AcknowledgedLog::Read(logs[operation]).lines[completion.at(operation)] > before;
      window[operation] = std::clamp(window[operation] * (completed ? 0.8 : 1.3), 1000.0, 400000.0);
      if (watcher != nullptr) watcher->Close();
      ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status) << " " << where;
      KillOutcome outcome;
      ExpectAcknowledgedWritesKept(tables[operation], AcknowledgedLog::Read(logs[operation]), where, outcome);
      if (HasFatalFailure()) return;
      repaired[operation] += outcome.repairedAtOpen;
      rebuilt[operation] += outcome.indexRebuilt;
      // Keep the table of added fields below the field limit.
      if (operation == "addfields" && AcknowledgedLog::Read(logs[operation]).addedFields.size() > 150) {
        std::filesystem::remove(logs[operation]);
        tables[operation] = MakeTable(operation);
      }
    }
  }
  const AcknowledgedLog packs = AcknowledgedLog::Read(logs["pack"]);
  const AcknowledgedLog compactions = AcknowledgedLog::Read(logs["compact"]);
  const AcknowledgedLog reindexes = AcknowledgedLog::Read(logs["reindex"]);
  EXPECT_GT(packs.packs, 0);
  EXPECT_GT(compactions.compactions, 0);
  EXPECT_GT(reindexes.reindexes, 0);
  for (const std::string& operation : operations) {
    std::printf("%-9s: %d kills within %.0f ms, %d left a change unfinished, %d cut an index write short\n",
                operation.c_str(), kKillsPerOperation, window[operation] / 1000, repaired[operation],
                rebuilt[operation]);
  }
}

TEST_F(CrashCampaignTest, AKilledLockHolderFreesItsLocksAtOnce) {
  const std::string path = MakeTable("held");
  const std::string log = (dir.Path() / "held.log").string();
  for (int round = 0; round < 5; ++round) {
    const std::uintmax_t logged = SizeOf(log);
    const pid_t holder = Spawn({TABLEENGINE_CAMPAIGN, "hold", path, log});
    ASSERT_GT(holder, 0);
    ASSERT_TRUE(WaitForProgress(log, logged));
    Code4 code;
    ApplyConnectionMode(code, 0, 0);
    code.lockAttempts = 1;
    Data4* table = code.Open(path);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->LockAll(), r4locked) << "round " << round;
    ::kill(holder, SIGKILL);
    WaitFor(holder);
    // One attempt, no waiting: the kernel dropped the dead holder's locks.
    EXPECT_EQ(table->Lock(1), r4success) << "round " << round;
    EXPECT_EQ(table->LockAll(), r4success) << "round " << round;
    EXPECT_EQ(table->Unlock(), r4success);
  }
}

}  // namespace
}  // namespace tableengine::testing
