#pragma once
// The file work of mending a damaged hive and of keeping its backup. See
// RegistryRecovery.h for what the program sees of it.
#include <string>

struct sqlite3;

namespace registry_detail {

std::string HiveBackupPath(const std::string& hivePath);

// Holds an exclusive lock beside the hive for its life, so that one process
// at a time mends a hive.
class HiveRepairLock {
public:
    explicit HiveRepairLock(const std::string& hivePath);
    ~HiveRepairLock();
    HiveRepairLock(const HiveRepairLock&) = delete;
    HiveRepairLock& operator=(const HiveRepairLock&) = delete;

private:
    int m_fd = -1;
};

// Moves the hive and its write-ahead log aside under a time-stamped name and
// drops its shared-memory index; the new name, or "" when the hive could not
// be moved.
std::string SetHiveAside(const std::string& hivePath);
// Puts a copy of the hive's backup in its place (copied aside, renamed in);
// false when there is no backup or it could not be copied.
bool RestoreHiveBackup(const std::string& hivePath);
// Removes the hive with its log and index, so that it starts empty.
void RemoveHiveFiles(const std::string& hivePath);
// Copies the open database into the hive's backup through SQLite's backup
// API, aside first and renamed in; false when that failed.
bool WriteHiveBackup(sqlite3* db, const std::string& hivePath);
// The event-log entry and the notice for the start-up.
void ReportHiveRecovery(const std::string& hivePath, const std::string& asidePath, bool restored);

}  // namespace registry_detail
