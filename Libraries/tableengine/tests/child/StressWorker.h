#pragma once
// One context of the stress test: appends, optimistic edits checked by
// "TS", deletes, seeks and relations on a set of two tables, and packs
// under the table lock when it is the packer; run on threads of the test
// and of a child process at once. Every acknowledged change is logged as a
// line, written with one call on an O_APPEND descriptor:
//   "A id" appended (with its join row), "E id count" edited, "C id" an edit
//   refused because another wrote the record since it was read (1031),
//   "D id" deleted, "S id" a seek that missed, "P" packed,
//   "B" a lock or an append refused after its attempts, "W ms" the longest
//   lock call,
//   "X what rc" anything unexpected, "K what" a read without a lock that
//   stood on another record than the one it sought (a fault).
#include "tableengine/Relate4.h"
#include "tableengine/tests/TableTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace tableengine::testing {

// The engine's code for a record that changed since it was read is the
// table layer's 1031; the stress test plays that layer.
constexpr int kEditConflict = 1031;
// Edits go to the first records, which are never deleted, so that the
// contexts meet on them.
constexpr std::uint32_t kHotRecords = 8;

inline Field4InfoList StressAssetFields() {
  return {{"NAME", 'C', 40, 0, 0},
          {"COUNT", 'I', 4, 0, 0},
          {"NOTE", 'M', 4, 0, 0},
          {"ID", 'B', 8, 0, kAttributeAutoIncrement},
          {"TS", '7', 8, 0, kAttributeAutoTimestamp}};
}

inline Tag4InfoList StressAssetTags() {
  return {{"NAME_TAG", "LEFT(UPPER(NAME), 40)", ".NOT. DELETED()", 0, 0},
          {"ID_TAG", "ID", "", 20, 0},
          {"ID_ND_TAG", "ID", ".NOT. DELETED()", 20, 0}};
}

inline Field4InfoList StressJoinFields() {
  return {{"ASSET_ID", 'B', 8, 0, 0},
          {"ID", 'B', 8, 0, kAttributeAutoIncrement},
          {"TS", '7', 8, 0, kAttributeAutoTimestamp}};
}

inline Tag4InfoList StressJoinTags() {
  return {{"ASS_ID_TAG", "ASSET_ID", ".NOT. DELETED()", 0, 0}, {"ID_TAG", "ID", "", 20, 0}};
}

class StressWorker {
public:
  StressWorker(const std::string& assets, const std::string& joins, int log, unsigned seed, bool packer)
      : m_assetsPath(assets), m_joinsPath(joins), m_log(log), m_random(seed), m_packer(packer) {}

  void Run(std::chrono::steady_clock::time_point until) {
    m_until = until;
    ApplyConnectionMode(m_code, 0, 0);
    m_code.lockPauseMilliseconds = 5;
    m_assets = m_code.Open(m_assetsPath);
    m_joins = m_code.Open(m_joinsPath);
    if (m_assets == nullptr || m_joins == nullptr) return Unexpected("open", m_code.ErrorCode());
    auto nextPack = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    // The packer stays until it has packed once: after the others stop, the
    // table lock is its own.
    const auto packerLimit = until + std::chrono::seconds(10);
    for (auto now = std::chrono::steady_clock::now();
         now < until || (m_packer && m_packs == 0 && now < packerLimit); now = std::chrono::steady_clock::now()) {
      const unsigned dice = m_random() % 100;
      if (m_packer && (now >= nextPack || now >= until)) {
        Pack();
        nextPack = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
      } else if (dice < 25) {
        Append();
      } else if (dice < 60) {
        Edit();
      } else if (dice < 70) {
        Delete();
      } else if (dice < 90) {
        Seek();
      } else {
        Relate();
      }
      // A pause between calls, as a user's program makes, gives the packer
      // moments in which no record is locked.
      std::this_thread::sleep_for(std::chrono::microseconds(m_random() % 4000));
    }
    Log("W " + std::to_string(m_longestLock.count()));
    m_code.CloseAll();
  }

private:
  void Log(const std::string& line) {
    const std::string text = line + "\n";
    if (write(m_log, text.data(), text.size()) < 0) return;
  }
  void Unexpected(const char* what, int rc) { Log(std::string("X ") + what + " " + std::to_string(rc)); }

  long long Id(Data4& table) { return static_cast<long long>(Field4(table, "ID").GetDouble()); }

  // A lock call, timed: no call may wait longer than its attempts allow.
  int Timed(int (Data4::*lock)(std::uint32_t), std::uint32_t record) {
    const auto start = std::chrono::steady_clock::now();
    const int rc = (m_assets->*lock)(record);
    Note(start, rc);
    return rc;
  }
  int TimedLockAll(Data4& table) {
    const auto start = std::chrono::steady_clock::now();
    const int rc = table.LockAll();
    Note(start, rc);
    return rc;
  }
  void Note(std::chrono::steady_clock::time_point start, int rc) {
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    m_longestLock = std::max(m_longestLock, took);
    if (rc == r4locked) Log("B");
  }

  void Append() {
    if (int rc = m_assets->AppendStart(); rc != r4success) return Unexpected("append start", rc);
    Field4(*m_assets, "NAME").AssignText("n" + std::to_string(getpid()) + "-" + std::to_string(++m_serial));
    Field4memo(*m_assets, "NOTE").AssignText("0");
    // An append waits for nobody: while another holds the table lock it is
    // refused after its attempts, and the caller tries again.
    if (int rc = m_assets->Append(); rc != r4success) {
      if (rc == r4locked) return Log("B");
      return Unexpected("append", rc);
    }
    const long long id = Id(*m_assets);
    if (int rc = m_joins->AppendStart(); rc != r4success) return Unexpected("join start", rc);
    Field4(*m_joins, "ASSET_ID").AssignDouble(static_cast<double>(id));
    int rc = m_joins->Append();
    for (int retry = 0; rc == r4locked && retry < 100; ++retry) {
      Log("B");
      rc = m_joins->Append();
    }
    if (rc != r4success) return Unexpected("join", rc);
    m_mine.push_back(id);
    Log("A " + std::to_string(id));
  }

  // Reads without a lock, locks, reads again: a changed "TS" means another
  // context wrote since, and the edit is refused as the table layer does.
  void Edit() {
    const std::uint32_t record = 1 + m_random() % kHotRecords;
    if (int rc = m_assets->Go(record); rc != r4success) return Unexpected("edit go", rc);
    const long long id = Id(*m_assets);
    const std::string stamp = Field4(*m_assets, "TS").Text();
    const int count = Field4(*m_assets, "COUNT").GetInt();
    std::this_thread::sleep_for(std::chrono::microseconds(m_random() % 300));  // the user edits
    if (Timed(&Data4::Lock, record) != r4success) return;
    if (int rc = m_assets->Go(record); rc != r4success) return Unexpected("edit reload", rc);
    if (Id(*m_assets) != id) return Unexpected("hot record moved", static_cast<int>(id));
    if (Field4(*m_assets, "TS").Text() != stamp) {
      Log("C " + std::to_string(id) + " " + std::to_string(kEditConflict));
      m_assets->Unlock();
      return;
    }
    Field4(*m_assets, "COUNT").AssignInt(count + 1);
    Field4memo(*m_assets, "NOTE").AssignText(std::to_string(count + 1));
    if (int rc = m_assets->Write(); rc != r4success) return Unexpected("edit write", rc);
    if (int rc = m_assets->Unlock(); rc != r4success) return Unexpected("edit unlock", rc);
    Log("E " + std::to_string(id) + " " + std::to_string(count + 1));
  }

  void Delete() {
    const std::uint32_t records = m_assets->RecCount();
    if (records <= kHotRecords) return;
    const std::uint32_t record = kHotRecords + 1 + m_random() % (records - kHotRecords);
    if (Timed(&Data4::Lock, record) != r4success) return;
    // A pack by another context may have made the table shorter since.
    if (m_assets->Go(record) == r4success && !m_assets->Deleted()) {
      const long long id = Id(*m_assets);
      if (int rc = m_assets->DeleteRecord(); rc != r4success) return Unexpected("delete", rc);
      if (int rc = m_assets->Write(); rc != r4success) return Unexpected("delete write", rc);
      Log("D " + std::to_string(id));
    }
    if (int rc = m_assets->Unlock(); rc != r4success) Unexpected("delete unlock", rc);
  }

  // Every id this context appended is found by its tag until it is deleted
  // (which the test checks afterwards from the "S" lines).
  void Seek() {
    if (m_mine.empty()) return;
    const long long id = m_mine[m_random() % m_mine.size()];
    if (int rc = m_assets->Select("ID_TAG"); rc != r4success) return Unexpected("select", rc);
    const int rc = m_assets->Seek(static_cast<double>(id));
    // A seek holds no record lock: while another context's pack moves the
    // records it is refused after its attempts, and never stands on the
    // record that moved to the number the tag held before.
    if (rc == r4locked) return Log("B");
    if (rc == r4success && Id(*m_assets) != id) Log("K seek " + std::to_string(id));
    if (rc != r4success) Log("S " + std::to_string(id));
    m_assets->Select("");
  }

  // The join rows with their assets: every row's asset is the one it names.
  void Relate() {
    Relate4 relation(*m_joins);
    int slave = 0;
    if (int rc = relation.AddSlave(-1, *m_assets, "ASSET_ID", "ID_ND_TAG", kRelateExact, RelateMissing::Skip, slave);
        rc != r4success) {
      return Unexpected("relate", rc);
    }
    int rows = 0;
    for (int rc = relation.Top(); rc == r4success && rows < 50; rc = relation.Skip(1), ++rows) {
      if (Id(*m_assets) != static_cast<long long>(Field4(*m_joins, "ASSET_ID").GetDouble())) return Log("K relation");
    }
  }

  // The table lock is refused while any context holds a record: the packer
  // asks again (each call bounded by its attempts) until it has its turn.
  void Pack() {
    for (Data4* table : {m_assets, m_joins}) {
      int rc = TimedLockAll(*table);
      while (rc == r4locked && std::chrono::steady_clock::now() < m_until) rc = TimedLockAll(*table);
      if (rc == r4locked) rc = TimedLockAll(*table);
      if (rc != r4success) continue;
      if (int rc = table->Pack(); rc != r4success) Unexpected("pack", rc);
      if (int rc = table->Unlock(); rc != r4success) Unexpected("pack unlock", rc);
      if (table != m_assets) continue;
      ++m_packs;
      Log("P");
    }
  }

  std::string m_assetsPath, m_joinsPath;
  int m_log;
  std::mt19937 m_random;
  bool m_packer;
  Code4 m_code;
  Data4* m_assets = nullptr;
  Data4* m_joins = nullptr;
  std::vector<long long> m_mine;
  int m_serial = 0;
  int m_packs = 0;
  std::chrono::milliseconds m_longestLock{0};
  std::chrono::steady_clock::time_point m_until;
};

// Runs contexts workers on threads until the time is up; the first is the
// packer when packer is set.
inline void RunStressWorkers(const std::string& assets, const std::string& joins, int log, int contexts,
                             unsigned seed, bool packer, std::chrono::steady_clock::time_point until) {
  std::vector<std::thread> threads;
  for (int i = 0; i < contexts; ++i) {
    threads.emplace_back(
        [=] { StressWorker(assets, joins, log, seed + static_cast<unsigned>(i), packer && i == 0).Run(until); });
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace tableengine::testing
