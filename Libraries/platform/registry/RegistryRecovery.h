#pragma once
// Keeping the registry's hives usable when a hive file is damaged.
//
// At a clean exit the program keeps one backup copy of each hive it has open
// (written aside, then renamed in, so that a crash never leaves half a
// backup). A writable hive that does not open as a database or fails its
// integrity check when it is first opened is moved aside under a
// time-stamped name ("user.db.damaged-20261218T014500Z"), its backup is put
// in its place (or, without a usable backup, the hive starts empty), an
// event-log entry records it, and the start-up learns of it here so that it
// can tell the user once. A hive that may not be written stays as it is and
// its calls fail with ERROR_BADDB.
#include <string>
#include <vector>

enum class RegistryRecovery {
    RestoredFromBackup,
    StartedEmpty,
};

struct RegistryRecoveryNotice {
    RegistryRecovery kind = RegistryRecovery::StartedEmpty;
    std::string hivePath;      // the hive that was damaged
    std::string setAsidePath;  // where the damaged file went
};

// The recoveries made since the last call, each reported once.
std::vector<RegistryRecoveryNotice> TakeRegistryRecoveryNotices();

// Writes the backup of every writable hive this process has open and that
// passes its integrity check. For the program's clean exit.
void BackUpRegistryHives();
