#include "platform/registry/HiveRecovery.h"

#include "platform/CodePages.h"
#include "platform/EventLog.h"
#include "platform/registry/RegistryRecovery.h"

#include <sqlite3.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace registry_detail {

namespace {

std::mutex& NoticeLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<RegistryRecoveryNotice>& Notices()
{
    static std::vector<RegistryRecoveryNotice> notices;
    return notices;
}

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Renames when the source exists; true when it is gone from its place.
bool MoveIfPresent(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 || errno == ENOENT;
}

void RemoveIfPresent(const std::string& path) { ::unlink(path.c_str()); }

std::string UtcStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm parts {};
    ::gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Copies a file byte for byte; false on any failure (the copy is removed).
bool CopyFile(const std::string& from, const std::string& to)
{
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = out >= 0;
    char buffer[65536];
    while (ok) {
        ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            break;
        ok = got > 0 && ::write(out, buffer, static_cast<size_t>(got)) == got;
    }
    ok = ok && ::fsync(out) == 0;
    ::close(in);
    if (out >= 0)
        ::close(out);
    if (!ok)
        ::unlink(to.c_str());
    return ok;
}

}  // namespace

std::string HiveBackupPath(const std::string& hivePath) { return hivePath + ".bak"; }

HiveRepairLock::HiveRepairLock(const std::string& hivePath)
{
    m_fd = ::open((hivePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd >= 0)
        ::flock(m_fd, LOCK_EX);
}

HiveRepairLock::~HiveRepairLock()
{
    if (m_fd >= 0)
        ::close(m_fd);  // releases the lock
}

std::string SetHiveAside(const std::string& hivePath)
{
    const std::string base = hivePath + ".damaged-" + UtcStamp();
    std::string aside = base;
    for (int n = 2; Exists(aside) && n < 100; ++n)
        aside = base + "-" + std::to_string(n);
    if (!MoveIfPresent(hivePath, aside))
        return std::string();
    // The log belongs to the damaged file; the index is rebuilt from the log.
    MoveIfPresent(hivePath + "-wal", aside + "-wal");
    RemoveIfPresent(hivePath + "-shm");
    return aside;
}

bool RestoreHiveBackup(const std::string& hivePath)
{
    const std::string backup = HiveBackupPath(hivePath);
    if (!Exists(backup))
        return false;
    const std::string copy = hivePath + ".restoring";
    if (!CopyFile(backup, copy))
        return false;
    if (::rename(copy.c_str(), hivePath.c_str()) != 0) {
        ::unlink(copy.c_str());
        return false;
    }
    return true;
}

void RemoveHiveFiles(const std::string& hivePath)
{
    RemoveIfPresent(hivePath);
    RemoveIfPresent(hivePath + "-wal");
    RemoveIfPresent(hivePath + "-shm");
}

bool WriteHiveBackup(sqlite3* db, const std::string& hivePath)
{
    const std::string backup = HiveBackupPath(hivePath);
    const std::string aside = backup + ".writing";
    RemoveHiveFiles(aside);
    sqlite3* copy = nullptr;
    int result = sqlite3_open_v2(aside.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_backup* backupRun = sqlite3_backup_init(copy, "main", db, "main");
        result = backupRun ? sqlite3_backup_step(backupRun, -1) : sqlite3_errcode(copy);
        if (backupRun)
            sqlite3_backup_finish(backupRun);
    }
    sqlite3_close_v2(copy);
    if (result != SQLITE_DONE || ::rename(aside.c_str(), backup.c_str()) != 0) {
        RemoveHiveFiles(aside);
        return false;
    }
    RemoveHiveFiles(aside);  // only the log and index the copy may have left
    return true;
}

void ReportHiveRecovery(const std::string& hivePath, const std::string& asidePath, bool restored)
{
    const std::wstring text = L"The registry hive " + Utf8ToWide(hivePath) + L" was damaged and has been moved to " +
                              Utf8ToWide(asidePath) +
                              (restored ? L"; its last backup was restored." : L"; it starts empty (no usable backup).");
    if (HANDLE source = RegisterEventSourceW(nullptr, L"Registry")) {
        LPCWSTR strings[1] = {text.c_str()};
        ReportEventW(source, EVENTLOG_WARNING_TYPE, 0, 0, nullptr, 1, 0, strings, nullptr);
        DeregisterEventSource(source);
    }
    std::lock_guard guard(NoticeLock());
    Notices().push_back({restored ? RegistryRecovery::RestoredFromBackup : RegistryRecovery::StartedEmpty, hivePath,
                         asidePath});
}

}  // namespace registry_detail

std::vector<RegistryRecoveryNotice> TakeRegistryRecoveryNotices()
{
    std::lock_guard guard(registry_detail::NoticeLock());
    std::vector<RegistryRecoveryNotice> taken;
    taken.swap(registry_detail::Notices());
    return taken;
}
