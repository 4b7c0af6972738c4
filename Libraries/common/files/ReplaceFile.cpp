#include "common/files/ReplaceFile.h"

#include "common/files/FileMove.h"
#include "platform/CodePages.h"

#include <unistd.h>

#include <string>

BOOL ReplaceFileWithBackup(const wchar_t* target, const wchar_t* newFile) {
  if (target == nullptr || newFile == nullptr) return FALSE;
  const std::string targetPath = WideToUtf8(target);
  const std::string newPath = WideToUtf8(newFile);
  if (!PathExists(targetPath)) {
    if (MoveFilePath(newPath, targetPath) && PathExists(targetPath)) return TRUE;
  }
  std::string backup = targetPath + ".bak";
  for (int n = 1; PathExists(backup); ++n) {
    if (n > 999) return FALSE;
    backup = targetPath + ".bak" + std::to_string(n);
  }
  if (!RenameNoReplace(targetPath, backup) || !PathExists(backup)) return FALSE;
  if (MoveFilePath(newPath, targetPath) && PathExists(targetPath)) {
    return unlink(backup.c_str()) == 0 ? TRUE : FALSE;
  }
  RenameNoReplace(backup, targetPath);
  return FALSE;
}
