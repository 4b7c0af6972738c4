// A disk that fills up and a folder that turns read-only in the middle of
// each kind of change: the change answers an error code and leaves the
// table as it was, or it succeeds; either way the table checks out
// afterwards. Each change runs in a child whose file size limit stands in
// for the full disk (no root or small file system needed).
//
// "As it was" is the records as every reader sees them (deleted ones
// included) and the same set of files. A failed change that had begun
// writing may leave its write-in-progress mark and a new index change
// token, so that the next open builds the tags anew; both are printed.
#include "tableengine/tests/CanonicalDump.h"
#include "tableengine/tests/ChildProcess.h"
#include "tableengine/tests/child/CampaignTable.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace tableengine::testing {
namespace {

namespace fs = std::filesystem;

using Snapshot = std::map<std::string, std::string>;  // file name: bytes

Snapshot Take(const fs::path& folder) {
  Snapshot files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// The differences between two snapshots, or "".
std::string Difference(const Snapshot& before, const Snapshot& after) {
  std::string differences;
  for (const auto& [name, bytes] : before) {
    auto it = after.find(name);
    if (it == after.end()) {
      differences += name + " is gone; ";
      continue;
    }
    if (it->second.size() != bytes.size()) {
      differences += name + " changed size from " + std::to_string(bytes.size()) + " to " +
                     std::to_string(it->second.size()) + "; ";
      continue;
    }
    if (it->second != bytes) {
      std::string offsets;
      for (std::size_t i = 0, shown = 0; i < bytes.size() && shown < 8; ++i) {
        if (bytes[i] == it->second[i]) continue;
        offsets += " " + std::to_string(i);
        ++shown;
      }
      differences += name + " changed at" + offsets + "; ";
    }
  }
  for (const auto& [name, bytes] : after) {
    if (before.count(name) == 0) differences += name + " was left behind; ";
  }
  return differences;
}

// Runs one change in the child; its return code, or a text saying what
// went wrong with the child.
std::string RunOnce(const std::string& operation, const std::string& path, long long sizeLimit, int uid) {
  const std::string command = std::string(TABLEENGINE_CAMPAIGN) + " once " + operation + " '" + path + "' " +
                              std::to_string(sizeLimit) + " " + std::to_string(uid) + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "no child";
  char buffer[256] = {};
  std::string output;
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: " + output;
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

// The records as a reader sees them, deleted ones included.
std::vector<std::string> Records(const std::string& path) {
  Code4 code;
  ApplyConnectionMode(code, 0, 0);
  Data4* table = code.Open(path);
  if (table == nullptr) return {"no table: " + std::to_string(code.ErrorCode())};
  return CanonicalDump(*table, DumpOptions{});
}

// The names of the files in a snapshot.
std::vector<std::string> Names(const Snapshot& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  return names;
}

// The table opens and every tag equals its rebuild.
void ExpectTableChecksOut(const std::string& path, const std::string& where) {
  Code4 code;
  ApplyConnectionMode(code, 0, 0);
  Data4* table = code.Open(path);
  ASSERT_NE(table, nullptr) << where << ": " << code.ErrorCode();
  for (int rc = table->Top(); rc == r4success; rc = table->Skip(1)) {
    const int count = Field4(*table, "COUNT").GetInt();
    ASSERT_EQ(Field4memo(*table, "NOTE").Text(), MemoFor(count)) << "record " << table->RecNo() << " " << where;
  }
  const auto kept = TagEntries(*table);
  ASSERT_EQ(table->Reindex(), r4success) << where;
  ASSERT_EQ(kept, TagEntries(*table)) << "a tag differs from its rebuild " << where;
}

class FaultInjectionTest : public ::testing::Test {
protected:
  testing_support::ScopedTempDir dir;
  fs::path pristine;

  // Twenty records, every third deleted, some memos rewritten so that the
  // memo file holds freed blocks.
  void SetUp() override {
    pristine = dir.Path() / "pristine";
    fs::create_directory(pristine);
    Code4 code;
    Data4* table = code.Create((pristine / "t.dbf").string(), CampaignFields(), IndexedTags());
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 20; ++i) {
      ASSERT_EQ(table->AppendStart(), r4success);
      Field4(*table, "NAME").AssignText("name " + std::to_string(i));
      Field4(*table, "COUNT").AssignInt(i % 4 ? 0 : 7);
      Field4memo(*table, "NOTE").AssignText(MemoFor(i % 4 ? 0 : 7));
      ASSERT_EQ(table->Append(), r4success);
      if (i % 3 == 2) {
        ASSERT_EQ(table->DeleteRecord(), r4success);
      }
      ASSERT_EQ(table->Write(), r4success);
    }
    ASSERT_EQ(table->Close(), r4success);
  }

  fs::path Fresh(const std::string& name) {
    const fs::path folder = dir.Path() / name;
    fs::create_directory(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(pristine)) {
      fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    return folder;
  }

  // Runs a change under a fault and checks what the brief of this file says.
  // Returns the change's return code text.
  std::string Check(const std::string& operation, const std::string& fault, long long sizeLimit, bool readOnlyFolder) {
    const std::string where = operation + " with " + fault;
    const fs::path folder = Fresh(operation + "-" + fault);
    const std::string path = (folder / "t.dbf").string();
    const Snapshot before = Take(folder);
    const std::vector<std::string> records = Records(path);
    // The dump above opened and closed the table; its bytes are the ones to keep.
    const Snapshot opened = Take(folder);
    int uid = -1;
    if (readOnlyFolder) {
      // Root ignores permissions, so the child gives them up first.
      if (geteuid() == 0) uid = 65534;
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    const std::string rc = RunOnce(operation, path, sizeLimit, uid);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(rc.find("child failed"), std::string::npos) << where << ": " << rc;
    if (rc != "0") {
      const Snapshot after = Take(folder);
      EXPECT_EQ(Names(after), Names(before)) << where << " answered " << rc;
      if (const std::string bytes = Difference(opened, after); !bytes.empty()) {
        std::printf("  %s answered %s; bytes: %s\n", where.c_str(), rc.c_str(), bytes.c_str());
      }
      EXPECT_EQ(Records(path), records) << where << " answered " << rc << " but its change is in the table";
    }
    ExpectTableChecksOut(path, where);
    return rc;
  }
};

const char* const kOperations[] = {"append", "edit", "delete", "pack", "reindex", "addfields", "compact"};

// The limit stands at 1 byte (no write succeeds), and at the size of each
// file of the table (that file and every larger one cannot grow).
TEST_F(FaultInjectionTest, AFullDiskGivesAnErrorCodeAndLeavesTheTableAsItWas) {
  std::map<std::string, long long> limits = {{"no space", 1}};
  for (const char* extension : {"dbf", "fpt", "cdx"}) {
    const std::uintmax_t size = SizeOf((pristine / "t.").string() + extension);
    limits[std::string("room up to the ") + extension] = static_cast<long long>(size);
  }
  for (const char* operation : kOperations) {
    int errors = 0;
    std::string answers;
    for (const auto& [fault, limit] : limits) {
      const std::string rc = Check(operation, "limit" + std::to_string(limit), limit, false);
      errors += rc != "0";
      answers += " " + fault + ": " + rc + ";";
    }
    EXPECT_GT(errors, 0) << operation << " never failed:" << answers;
    std::printf("%-9s%s\n", operation, answers.c_str());
  }
}

// Changes written in place still succeed in a read-only folder; the ones
// that must create files fail without touching the table.
TEST_F(FaultInjectionTest, AReadOnlyFolderGivesAnErrorCodeAndLeavesTheTableAsItWas) {
  std::string answers;
  for (const char* operation : kOperations) {
    const std::string rc = Check(operation, "read-only", 0, true);
    answers += std::string(" ") + operation + ": " + rc + ";";
  }
  std::printf("read-only folder:%s\n", answers.c_str());
}

}  // namespace
}  // namespace tableengine::testing
