#include "tableengine/FileSetReplacement.h"

#include "tableengine/EngineCodes.h"
#include "tableengine/FileIo.h"
#include "tableengine/TablePaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace tableengine {
namespace {

std::string JournalName(const std::string& dataPath) {
  return dataPath + ".rpl";
}

bool SyncPath(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

void RenameAll(const std::vector<std::string>& targets) {
  for (const std::string& target : targets) {
    const std::string staged = FileSetReplacement::StagingName(target);
    if (access(staged.c_str(), F_OK) == 0) rename(staged.c_str(), target.c_str());
  }
}

}  // namespace

std::string FileSetReplacement::StagingName(const std::string& target) {
  return target + ".new";
}

int FileSetReplacement::Commit(const std::string& dataPath, const std::vector<std::string>& targets) {
  for (const std::string& target : targets) {
    if (!SyncPath(StagingName(target), O_RDONLY)) return e4write;
  }
  const std::string journal = JournalName(dataPath);
  int fd = open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return e4write;
  std::string text;
  for (const std::string& target : targets) text += target + "\n";
  const bool written = WriteAll(fd, text.data(), text.size(), 0) && fsync(fd) == 0;
  close(fd);
  if (!written || !SyncPath(FolderOf(dataPath), O_RDONLY | O_DIRECTORY)) {
    unlink(journal.c_str());
    return e4write;
  }
  RenameAll(targets);
  SyncPath(FolderOf(dataPath), O_RDONLY | O_DIRECTORY);
  unlink(journal.c_str());
  return r4success;
}

bool FileSetReplacement::Pending(const std::string& dataPath) {
  return access(JournalName(dataPath).c_str(), F_OK) == 0 ||
         access(StagingName(dataPath).c_str(), F_OK) == 0 ||
         access(StagingName(MemoPathFor(dataPath)).c_str(), F_OK) == 0 ||
         access(StagingName(IndexPathFor(dataPath)).c_str(), F_OK) == 0;
}

void FileSetReplacement::Recover(const std::string& dataPath) {
  const std::string journal = JournalName(dataPath);
  std::ifstream in(journal);
  const std::vector<std::string> own = {dataPath, MemoPathFor(dataPath), IndexPathFor(dataPath)};
  if (in) {
    // Committed: only targets of this table are renamed, whatever the
    // journal says.
    std::vector<std::string> targets;
    std::string line;
    while (std::getline(in, line)) {
      for (const std::string& path : own) {
        if (line == path) targets.push_back(line);
      }
    }
    RenameAll(targets);
    unlink(journal.c_str());
    return;
  }
  for (const std::string& path : own) unlink(StagingName(path).c_str());
}

}  // namespace tableengine
