#pragma once
// Replaces the files of a table by new files written beside them
// ("<file>.new"), so that a crash leaves either every old file or every new
// one: the new files are written and synced, a journal naming them is
// written and synced (the commit point), the files are renamed over the old
// ones and the journal is removed. Opening a table first finishes a
// committed replacement and drops new files that were never committed.
#include <string>
#include <vector>

namespace tableengine {

class FileSetReplacement {
public:
  // The name a new file is written under before it replaces target.
  static std::string StagingName(const std::string& target);
  // Every staging file must be complete. r4success or e4write.
  static int Commit(const std::string& dataPath, const std::vector<std::string>& targets);
  static bool Pending(const std::string& dataPath);
  static void Recover(const std::string& dataPath);
};

}  // namespace tableengine
