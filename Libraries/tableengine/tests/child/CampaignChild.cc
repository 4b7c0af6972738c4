// The child process of the crash campaign and the fault injection tests.
//
//   tableengine_campaign loop OPERATION TABLE LOG
//     repeats OPERATION (append, edit, delete, pack, reindex, addfields,
//     compact) on TABLE until killed, with the appends and deletes the
//     operation needs to have work; every change is logged to LOG once the
//     engine acknowledged it (the lines of AcknowledgedLog).
//   tableengine_campaign once OPERATION TABLE SIZELIMIT UID
//     opens TABLE, then limits the size of the files it may write to
//     SIZELIMIT bytes (0: no limit; SIGXFSZ ignored, so a write past it
//     fails as on a full disk), takes user id UID when it is not -1 (a
//     read-only folder means nothing to root), runs OPERATION once and
//     prints the engine's return code.
//   tableengine_campaign hold TABLE LOG
//     takes the table lock and a record lock, logs "L" and waits to be killed.
//   tableengine_campaign stress ASSETS JOINS LOG CONTEXTS SECONDS SEED
//     runs CONTEXTS stress workers (StressWorker.h) for SECONDS.
#include "tableengine/TableCopy.h"
#include "tableengine/tests/child/CampaignTable.h"
#include "tableengine/tests/child/ChildSupport.h"
#include "tableengine/tests/child/StressWorker.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

using namespace tableengine;
using namespace tableengine::testing;

namespace {

class Campaign {
public:
  Campaign(Data4*& table, int log) : m_table(table), m_log(log), m_random(static_cast<unsigned>(getpid())) {}

  int Run(const std::string& operation) {
    if (operation == "append") return Append();
    if (operation == "edit") return Edit(RandomRecord());
    if (operation == "delete") return Delete(RandomRecord());
    if (operation == "pack") return Pack();
    if (operation == "reindex") return m_table->Reindex();
    if (operation == "addfields") return AddField();
    if (operation == "compact") return Compact();
    return e4parm;
  }

  // One round of OPERATION with the changes it needs around it.
  int Round(const std::string& operation) {
    int rc = Append();
    if (rc == r4success && (operation == "pack" || operation == "delete")) rc = Delete(RandomRecord());
    if (rc == r4success && operation == "compact") rc = Edit(RandomRecord());
    if (rc == r4success && operation != "append" && operation != "delete") rc = Run(operation);
    if (rc == r4success && operation == "reindex") Log("R");
    return rc;
  }

private:
  void Log(const std::string& line) {
    if (m_log >= 0) LogLine(m_log, line);
  }

  long long Id() { return static_cast<long long>(Field4(*m_table, "ID").GetDouble()); }

  std::uint32_t RandomRecord() {
    const std::uint32_t records = m_table->RecCount();
    return records == 0 ? 0 : 1 + m_random() % records;
  }

  int Append() {
    if (int rc = m_table->AppendStart(); rc != r4success) return rc;
    Field4(*m_table, "NAME").AssignText("n" + std::to_string(getpid()) + "-" + std::to_string(++m_serial));
    Field4(*m_table, "COUNT").AssignInt(0);
    Field4memo(*m_table, "NOTE").AssignText(MemoFor(0));
    if (int rc = m_table->Append(); rc != r4success) return rc;
    Log("A " + std::to_string(Id()));
    return r4success;
  }

  // COUNT and the memo change together under the record's lock.
  int Edit(std::uint32_t record) {
    if (record == 0) return r4success;
    if (int rc = LockWithRetry(*m_table, record); rc != r4success) return rc;
    if (int rc = m_table->Go(record); rc != r4success) return rc;
    const int next = Field4(*m_table, "COUNT").GetInt() + 1;
    Field4(*m_table, "COUNT").AssignInt(next);
    Field4memo(*m_table, "NOTE").AssignText(MemoFor(next));
    if (int rc = m_table->Write(); rc != r4success) return rc;
    const long long id = Id();
    if (int rc = m_table->Unlock(); rc != r4success) return rc;
    Log("E " + std::to_string(id) + " " + std::to_string(next));
    return r4success;
  }

  int Delete(std::uint32_t record) {
    if (record == 0) return r4success;
    if (int rc = LockWithRetry(*m_table, record); rc != r4success) return rc;
    if (int rc = m_table->Go(record); rc != r4success) return rc;
    if (m_table->Deleted()) return m_table->Unlock();
    const long long id = Id();
    Log("d " + std::to_string(id));
    if (int rc = m_table->DeleteRecord(); rc != r4success) return rc;
    if (int rc = m_table->Write(); rc != r4success) return rc;
    if (int rc = m_table->Unlock(); rc != r4success) return rc;
    Log("D " + std::to_string(id));
    return r4success;
  }

  int Pack() {
    if (int rc = m_table->LockAll(); rc != r4success) return rc;
    if (int rc = m_table->Pack(); rc != r4success) return rc;
    if (int rc = m_table->Unlock(); rc != r4success) return rc;
    Log("P");
    return r4success;
  }

  int Compact() {
    if (int rc = m_table->LockAll(); rc != r4success) return rc;
    if (int rc = m_table->MemoCompress(); rc != r4success) return rc;
    if (int rc = m_table->Unlock(); rc != r4success) return rc;
    Log("M");
    return r4success;
  }

  // A new integer column named after the field count, so that names never
  // repeat on one table.
  int AddField() {
    const std::string name = "X" + std::to_string(m_table->FieldCount());
    if (int rc = AddFields(m_table, {{name, 'I', 4, 0, 0}}); rc != r4success) return rc;
    Log("F " + name);
    return r4success;
  }

  Data4*& m_table;
  int m_log;
  std::mt19937 m_random;
  int m_serial = 0;
};

Data4* OpenShared(Code4& code, const char* path) {
  ApplyConnectionMode(code, 0, 0);
  return code.Open(path);
}

int Loop(const std::string& operation, const char* path, const char* logPath) {
  const int log = open(logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  Code4 code;
  Data4* table = OpenShared(code, path);
  if (log < 0 || table == nullptr) return 2;
  Campaign campaign(table, log);
  for (;;) {
    if (int rc = campaign.Round(operation); rc != r4success) {
      std::fprintf(stderr, "%s failed with %d\n", operation.c_str(), rc);
      return 4;
    }
  }
}

int Once(const std::string& operation, const char* path, long long sizeLimit, int uid) {
  Code4 code;
  Data4* table = OpenShared(code, path);
  if (table == nullptr) return 2;
  signal(SIGXFSZ, SIG_IGN);
  if (sizeLimit > 0) {
    const rlimit limit{static_cast<rlim_t>(sizeLimit), static_cast<rlim_t>(sizeLimit)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 5;
  }
  if (uid >= 0 && (setgid(static_cast<gid_t>(uid)) != 0 || setuid(static_cast<uid_t>(uid)) != 0)) return 6;
  Campaign campaign(table, -1);
  std::printf("%d\n", campaign.Run(operation));
  return 0;
}

int Hold(const char* path, const char* logPath) {
  const int log = open(logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  Code4 code;
  Data4* table = OpenShared(code, path);
  if (log < 0 || table == nullptr) return 2;
  if (table->Lock(1) != r4success || table->LockAll() != r4success) return 3;
  if (write(log, "L\n", 2) != 2) return 4;
  for (;;) pause();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "loop" && argc == 5) return Loop(argv[2], argv[3], argv[4]);
  if (command == "once" && argc == 6) return Once(argv[2], argv[3], std::atoll(argv[4]), std::atoi(argv[5]));
  if (command == "hold" && argc == 4) return Hold(argv[2], argv[3]);
  if (command == "stress" && argc == 8) {
    const int log = open(argv[4], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0) return 2;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[6]));
    const auto seed = static_cast<unsigned>(std::atoi(argv[7]));
    RunStressWorkers(argv[2], argv[3], log, std::atoi(argv[5]), seed, false, until);
    return 0;
  }
  std::fprintf(stderr,
               "usage: tableengine_campaign loop OPERATION TABLE LOG | once OPERATION TABLE SIZELIMIT UID | "
               "hold TABLE LOG | stress ASSETS JOINS LOG CONTEXTS SECONDS SEED\n");
  return 1;
}
