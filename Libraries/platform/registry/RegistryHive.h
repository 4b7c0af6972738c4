#pragma once
// One hive of the registry: an SQLite database shared by every process of
// the user. Each write is one transaction that also appends to the change
// log, so a crash leaves either the whole write or none of it, and watchers
// in any process learn which keys changed.
#include "platform/WinTypes.h"
#include "platform/registry/EnumSnapshots.h"
#include "platform/registry/HiveStatement.h"
#include "platform/registry/StoredValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace registry_detail {

inline constexpr KeyId kRootKeyId = 1;

// What a change-log entry says happened at its key path.
inline constexpr DWORD kChangeName = 0x1;      // a sub-key was added or removed
inline constexpr DWORD kChangeLastSet = 0x4;   // a value was set or deleted
inline constexpr DWORD kChangeDeleted = 0x100; // the key and its tree were deleted

struct KeyInfo {
    DWORD subKeyCount = 0;
    DWORD maxSubKeyLength = 0;
    DWORD valueCount = 0;
    DWORD maxValueNameLength = 0;
    DWORD maxValueLength = 0;
};

struct ChangeEntry {
    std::int64_t seq = 0;
    std::string keyPath;  // folded path from the hive's root
    DWORD kind = 0;
};

class RegistryHive {
public:
    RegistryHive(std::string filePath, bool writable);
    ~RegistryHive();
    RegistryHive(const RegistryHive&) = delete;
    RegistryHive& operator=(const RegistryHive&) = delete;

    const std::string& FilePath() const { return m_filePath; }
    std::string FolderPath() const;
    bool Writable() const { return m_writable; }

    // Keys are found by their folded path ("" is the root).
    LONG FindKey(const std::string& foldedPath, KeyId& id);
    // Creates every missing key along the path below the parent; created
    // tells whether the last one is new.
    LONG CreateKey(KeyId parent, const std::string& parentPath,
                   const std::vector<std::wstring>& components, KeyId& id, std::string& foldedPath,
                   bool& created);
    LONG CheckKey(KeyId id);

    LONG QueryValue(KeyId key, const std::wstring& name, StoredValue& value);
    LONG SetValue(KeyId key, const std::string& keyPath, const std::wstring& name, DWORD type,
                  const BYTE* data, size_t size);
    LONG DeleteValue(KeyId key, const std::string& keyPath, const std::wstring& name);
    // The deletions take paths found from a handle's key, the anchor: they
    // fail with ERROR_KEY_DELETED when the anchor is gone, so that a handle
    // to a deleted key never reaches a key made anew on its path.
    // Deletes the named child key when it has no sub-keys of its own.
    LONG DeleteLeafKey(KeyId anchor, KeyId parent, const std::string& parentPath, const std::wstring& name);
    // Deletes the key at the path with its whole tree, or with keepKey only
    // its values and sub-keys.
    LONG DeleteTree(KeyId anchor, const std::string& foldedPath, bool keepKey);

    LONG EnumKey(KeyId key, DWORD index, std::wstring& name);
    // Hands the value at the index to use() under the hive's lock, without
    // a copy; use() gives the result.
    LONG EnumValue(KeyId key, DWORD index, const std::function<LONG(const StoredValue&)>& use);
    LONG QueryInfo(KeyId key, KeyInfo& info);

    // Writes the hive's backup (RegistryRecovery.h); false when the hive is
    // not open for writing, fails its integrity check or the copy failed.
    bool BackUp();

    LONG LatestChange(std::int64_t& seq);
    // Entries after seq (at most a bounded number); lost tells that entries
    // after seq have already been pruned.
    LONG ChangesSince(std::int64_t seq, std::vector<ChangeEntry>& changes, bool& lost);

private:
    // Opens the database when it is not open; false when the hive has no
    // file yet and may not create one (an empty read-only hive). A writable
    // hive found damaged is mended first.
    LONG EnsureOpen(bool& present);
    // Opens and checks the database; ERROR_BADDB when it is damaged.
    LONG OpenDatabase(bool canWrite);
    LONG CheckIntegrity();
    // Sets the damaged hive aside and puts its backup, or an empty hive, in
    // its place.
    LONG Recover();
    // Runs a read under the lock once the hive is open; whenAbsent is the
    // answer while the hive has no file.
    template <typename Read>
    LONG ReadHive(LONG whenAbsent, Read&& read);
    // Runs a write under the lock as one transaction, committed when the
    // write succeeds; then, still under the lock, committed() brings the
    // enumeration snapshots up to date.
    template <typename Write, typename Committed>
    LONG WriteHive(Write&& write, Committed&& committed);
    template <typename Write>
    LONG WriteHive(Write&& write)
    {
        return WriteHive(write, [] {});
    }
    // SQLITE_ROW with the key's id, SQLITE_DONE when no key has the path, or
    // the failure.
    int LookUpPath(const std::string& foldedPath, KeyId& id);
    // ERROR_SUCCESS, ERROR_KEY_DELETED or the failure.
    LONG KeyExists(KeyId id);
    // Reads the name, type and data of the statement's next row.
    LONG ReadValue(Statement& select, StoredValue& value, LONG whenNone);
    // The snapshot of the key's values (sub-keys) that is current; null
    // when refreshing it failed with error.
    EnumSnapshots::Values* CurrentValues(KeyId key, bool check, LONG& error);
    EnumSnapshots::SubKeys* CurrentSubKeys(KeyId key, bool check, LONG& error);
    // Changes committed by other connections move it on.
    LONG DataVersion(std::int64_t& version);
    // The snapshot found, when it may serve: without a check it may; with
    // one, only while no other connection has committed since it was read.
    // Otherwise the one read(dataVersion) reads anew.
    template <typename Snapshot, typename Read>
    Snapshot* Current(Snapshot* found, bool check, LONG& error, Read&& read);
    void CloseDatabase();
    LONG CreateSchema();
    LONG LogChange(const std::string& keyPath, DWORD kind);
    LONG Fail(int sqliteResult);

    std::string m_filePath;
    bool m_writable;
    std::mutex m_lock;
    sqlite3* m_db = nullptr;
    StatementCache m_statements;
    EnumSnapshots m_snapshots;
};

}  // namespace registry_detail
