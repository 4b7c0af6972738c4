// The child process of the multi-process and kill tests: it appends to and
// edits a table through the engine as another program would.
//
//   tableengine_child churn TABLE LOG
//     appends and edits in a loop until killed. After each append it logs
//     "A <id>", after each edit "E <id> <count>"; a line is logged only
//     once the engine has acknowledged the change.
//   tableengine_child maintain TABLE LOG
//     appends, deletes, packs and reindexes an indexed table in a loop until
//     killed, logging "A <id>" after each append, "d <id>" before and
//     "D <id>" after each delete, "P" after each pack and "R" after each reindex.
//   tableengine_child split TABLE LOG
//     appends records with long random names to a table whose tags have
//     wide keys, renames and deletes others, in a loop until killed, so that
//     leaves and interior nodes split and empty all the time. Logs "A <id>"
//     after each append, "d <id>" before and "D <id>" after each delete.
//   tableengine_child hammer TABLE CONTEXTS APPENDS INCREMENTS
//     runs CONTEXTS contexts on their own threads; each appends APPENDS
//     records and adds 1 to the COUNT of record 1 to 4 INCREMENTS times, each
//     under the record's lock. Exit status 0 when every call succeeded.
#include "tableengine/Code4.h"
#include "tableengine/Data4.h"
#include "tableengine/EngineCodes.h"
#include "tableengine/Field4.h"
#include "tableengine/Field4memo.h"
#include "tableengine/tests/child/ChildSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace tableengine;
using namespace tableengine::testing;

namespace {

// The log and the table of a looping child, opened as a shared connection.
Data4* OpenLogged(Code4& code, const char* path, const char* logPath, int& log) {
  log = open(logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (log < 0) return nullptr;
  ApplyConnectionMode(code, 0, 0);
  return code.Open(path);
}

int Churn(const char* path, const char* logPath) {
  Code4 code;
  int log = -1;
  Data4* table = OpenLogged(code, path, logPath, log);
  if (table == nullptr) return 2;
  std::mt19937 random(static_cast<unsigned>(getpid()));
  Field4 id(*table, "ID");
  Field4 count(*table, "COUNT");
  Field4 name(*table, "NAME");
  Field4memo note(*table, "NOTE");
  for (int i = 0;; ++i) {
    if (table->AppendStart() != r4success) return 4;
    name.AssignText("p" + std::to_string(getpid()) + "-" + std::to_string(i));
    count.AssignInt(0);
    note.AssignText("memo 0");
    if (table->Append() != r4success) return 5;
    const long long appended = static_cast<long long>(id.GetDouble());
    LogLine(log, "A " + std::to_string(appended));
    // Edit a random earlier record: its COUNT and its memo change together.
    const std::uint32_t records = table->RecCount();
    const std::uint32_t target = 1 + random() % records;
    if (table->Go(target) != r4success) return 6;
    if (LockWithRetry(*table, target) != r4success) return 7;
    const int next = count.GetInt() + 1;
    count.AssignInt(next);
    note.AssignText("memo " + std::to_string(next));
    if (table->Write() != r4success) return 8;
    const long long edited = static_cast<long long>(id.GetDouble());
    if (table->Unlock() != r4success) return 9;
    LogLine(log, "E " + std::to_string(edited) + " " + std::to_string(next));
  }
}

// Appends a record of that name and logs its id: 0, or 4 or 5 on failure.
int AppendLogged(Data4& table, Field4& id, Field4& name, const std::string& text, int log) {
  if (table.AppendStart() != r4success) return 4;
  name.AssignText(text);
  if (table.Append() != r4success) return 5;
  LogLine(log, "A " + std::to_string(static_cast<long long>(id.GetDouble())));
  return 0;
}

// Deletes the current record under its lock, logged before and after: 0,
// or 7 to 9 on failure.
int DeleteLogged(Data4& table, Field4& id, int log) {
  if (LockWithRetry(table, table.RecNo()) != r4success) return 7;
  const long long deleted = static_cast<long long>(id.GetDouble());
  LogLine(log, "d " + std::to_string(deleted));
  if (table.DeleteRecord() != r4success || table.Write() != r4success) return 8;
  if (table.Unlock() != r4success) return 9;
  LogLine(log, "D " + std::to_string(deleted));
  return 0;
}

int Maintain(const char* path, const char* logPath) {
  Code4 code;
  int log = -1;
  Data4* table = OpenLogged(code, path, logPath, log);
  if (table == nullptr) return 2;
  std::mt19937 random(static_cast<unsigned>(getpid()));
  Field4 id(*table, "ID");
  Field4 name(*table, "NAME");
  for (int i = 1;; ++i) {
    const std::string text = "m" + std::to_string(getpid()) + "-" + std::to_string(i);
    if (int rc = AppendLogged(*table, id, name, text, log); rc != 0) return rc;
    const std::uint32_t target = 1 + random() % table->RecCount();
    if (table->Go(target) != r4success) return 6;
    if (!table->Deleted()) {
      if (int rc = DeleteLogged(*table, id, log); rc != 0) return rc;
    }
    if (i % 7 == 0) {
      if (table->LockAll() != r4success || table->Pack() != r4success || table->Unlock() != r4success) return 10;
      LogLine(log, "P");
    }
    if (i % 5 == 0) {
      if (table->Reindex() != r4success) return 11;
      LogLine(log, "R");
    }
  }
}

int Split(const char* path, const char* logPath) {
  Code4 code;
  int log = -1;
  Data4* table = OpenLogged(code, path, logPath, log);
  if (table == nullptr) return 2;
  std::mt19937 random(static_cast<unsigned>(getpid()));
  Field4 id(*table, "ID");
  Field4 name(*table, "NAME");
  auto longName = [&random] {
    std::string text(40 + random() % 81, ' ');
    for (char& c : text) c = static_cast<char>('a' + random() % 3);
    return text;
  };
  for (int i = 1;; ++i) {
    if (int rc = AppendLogged(*table, id, name, longName(), log); rc != 0) return rc;
    const std::uint32_t target = 1 + random() % table->RecCount();
    if (table->Go(target) != r4success) return 6;
    if (i % 3 == 0 && !table->Deleted()) {
      if (int rc = DeleteLogged(*table, id, log); rc != 0) return rc;
      continue;
    }
    if (LockWithRetry(*table, target) != r4success) return 7;
    name.AssignText(longName());
    if (table->Write() != r4success || table->Unlock() != r4success) return 10;
  }
}

int HammerOne(const char* path, int appends, int increments) {
  Code4 code;
  ApplyConnectionMode(code, 0, 0);
  code.lockPauseMilliseconds = 1;
  Data4* table = code.Open(path);
  if (table == nullptr) return 2;
  Field4 count(*table, "COUNT");
  Field4 name(*table, "NAME");
  for (int i = 0; i < std::max(appends, increments); ++i) {
    if (i < appends) {
      if (table->AppendStart() != r4success) return 3;
      name.AssignText("h" + std::to_string(i));
      if (table->Append() != r4success) return 4;
    }
    if (i < increments) {
      const std::uint32_t record = 1 + i % 4;
      if (table->Go(record) != r4success) return 5;
      if (LockWithRetry(*table, record) != r4success) return 6;
      count.AssignInt(count.GetInt() + 1);
      if (table->Write() != r4success) return 7;
      if (table->Unlock() != r4success) return 8;
    }
  }
  return table->Close() == r4success ? 0 : 9;
}

int Hammer(const char* path, int contexts, int appends, int increments) {
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < contexts; ++i) {
    threads.emplace_back([&] {
      int rc = HammerOne(path, appends, increments);
      if (rc != 0) {
        std::fprintf(stderr, "context failed with %d\n", rc);
        ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "churn" && argc == 4) return Churn(argv[2], argv[3]);
  if (command == "maintain" && argc == 4) return Maintain(argv[2], argv[3]);
  if (command == "split" && argc == 4) return Split(argv[2], argv[3]);
  if (command == "hammer" && argc == 6) return Hammer(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  std::fprintf(stderr, "usage: tableengine_child churn|maintain TABLE LOG | hammer TABLE CONTEXTS APPENDS INCREMENTS\n");
  return 1;
}
