#include "platform/registry/RegistryHive.h"

#include "platform/LastError.h"
#include "platform/CodePages.h"
#include "platform/registry/HiveRecovery.h"
#include "platform/registry/HiveStatement.h"
#include "platform/registry/RegistryText.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace registry_detail {

namespace {

// Long enough for a busy machine; a writer holds the lock for one small
// transaction only.
constexpr int kBusyTimeoutMs = 10000;
// The change log keeps this many recent entries; a watcher that falls
// further behind is told that it lost some and fires anyway.
constexpr std::int64_t kChangeLogLength = 1000;
constexpr int kChangesPerRead = 2000;
constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxValueNameLength = 16383;

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS keys("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " parent INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " path TEXT NOT NULL UNIQUE);"
    "CREATE INDEX IF NOT EXISTS keys_by_parent ON keys(parent, path);"
    "CREATE TABLE IF NOT EXISTS vals("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " key INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " fold TEXT NOT NULL,"
    " type INTEGER NOT NULL,"
    " data BLOB NOT NULL,"
    " UNIQUE(key, fold));"
    "CREATE INDEX IF NOT EXISTS vals_by_key ON vals(key);"
    "CREATE TABLE IF NOT EXISTS changes("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " path TEXT NOT NULL,"
    " kind INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO keys(id, parent, name, path) VALUES(1, 0, '', '');";

std::string ChildPath(const std::string& parentPath, const std::string& foldedName)
{
    return parentPath.empty() ? foldedName : parentPath + "\\" + foldedName;
}

std::string ParentPath(const std::string& path)
{
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Bounds of the paths strictly below a key: in byte order every such path
// lies between "path\" and "path]" (']' follows '\').
std::string TreeLow(const std::string& path) { return path.empty() ? std::string() : path + "\\"; }
std::string TreeHigh(const std::string& path) { return path.empty() ? std::string("\xF8") : path + "]"; }

bool MakeFolders(const std::string& folder)
{
    if (folder.empty())
        return true;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    size_t slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash)))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

RegistryHive::RegistryHive(std::string filePath, bool writable)
    : m_filePath(std::move(filePath)), m_writable(writable)
{
}

RegistryHive::~RegistryHive() { CloseDatabase(); }

void RegistryHive::CloseDatabase()
{
    m_statements.Clear();
    m_snapshots.Clear();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

std::string RegistryHive::FolderPath() const
{
    size_t slash = m_filePath.rfind('/');
    return slash == std::string::npos ? std::string(".") : m_filePath.substr(0, slash == 0 ? 1 : slash);
}

LONG RegistryHive::Fail(int sqliteResult)
{
    switch (sqliteResult & 0xFF) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return ERROR_ACCESS_DENIED;
    case SQLITE_NOMEM:
        return ERROR_OUTOFMEMORY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return ERROR_BADDB;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ERROR_CANTWRITE;
    default:
        return ERROR_CANTREAD;
    }
}

LONG RegistryHive::EnsureOpen(bool& present)
{
    present = true;
    if (m_db)
        return ERROR_SUCCESS;
    bool exists = ::access(m_filePath.c_str(), F_OK) == 0;
    if (!exists && !m_writable) {
        present = false;
        return ERROR_SUCCESS;
    }
    if (!exists && !MakeFolders(FolderPath()))
        return ERROR_ACCESS_DENIED;
    bool canWrite = !exists || ::access(m_filePath.c_str(), W_OK) == 0;
    LONG error = OpenDatabase(canWrite);
    if (error == ERROR_BADDB && canWrite && m_writable)
        error = Recover();
    return error;
}

LONG RegistryHive::OpenDatabase(bool canWrite)
{
    int flags = (canWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
                SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(m_filePath.c_str(), &db, flags, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_close_v2(db);
        return Fail(result);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    m_db = db;
    m_snapshots.Clear();
    LONG error = CheckIntegrity();
    if (error == ERROR_SUCCESS && canWrite) {
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        // Durable against a crash of any process; a power failure may lose
        // the last commits but never tears one.
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        error = CreateSchema();
    }
    if (error != ERROR_SUCCESS)
        CloseDatabase();
    return error;
}

LONG RegistryHive::CheckIntegrity()
{
    // The quick check reads every page once; a hive is small.
    Statement check(m_statements, m_db, "PRAGMA quick_check");
    int result = check.Step();
    if (result != SQLITE_ROW)
        return Fail(result);
    return check.Text(0) == "ok" ? ERROR_SUCCESS : ERROR_BADDB;
}

LONG RegistryHive::Recover()
{
    HiveRepairLock lock(m_filePath);
    // Another process may have mended the hive while this one waited.
    LONG error = OpenDatabase(true);
    if (error != ERROR_BADDB)
        return error;
    const std::string aside = SetHiveAside(m_filePath);
    if (aside.empty())
        return ERROR_BADDB;
    bool restored = RestoreHiveBackup(m_filePath);
    error = OpenDatabase(true);
    if (error == ERROR_BADDB && restored) {
        // The backup is damaged as well: start empty. The next clean exit
        // writes a sound backup over it.
        RemoveHiveFiles(m_filePath);
        restored = false;
        error = OpenDatabase(true);
    }
    if (error == ERROR_SUCCESS)
        ReportHiveRecovery(m_filePath, aside, restored);
    return error;
}

bool RegistryHive::BackUp()
{
    std::lock_guard guard(m_lock);
    if (!m_db || !m_writable || sqlite3_db_readonly(m_db, "main") != 0)
        return false;
    // Damage found now is never copied over the last sound backup.
    if (CheckIntegrity() != ERROR_SUCCESS)
        return false;
    return WriteHiveBackup(m_db, m_filePath);
}

LONG RegistryHive::CreateSchema()
{
    Transaction transaction(m_db);
    if (transaction.Result() != SQLITE_OK)
        return Fail(transaction.Result());
    int result = sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        return Fail(result);
    result = transaction.Commit();
    return result == SQLITE_OK ? ERROR_SUCCESS : Fail(result);
}

LONG RegistryHive::LogChange(const std::string& keyPath, DWORD kind)
{
    Statement insert(m_statements, m_db, "INSERT INTO changes(path, kind) VALUES(?, ?)");
    insert.Bind(1, keyPath).Bind(2, static_cast<std::int64_t>(kind));
    int result = insert.Step();
    if (result != SQLITE_DONE)
        return Fail(result);
    Statement prune(m_statements, m_db, "DELETE FROM changes WHERE seq <= last_insert_rowid() - ?");
    prune.Bind(1, kChangeLogLength);
    result = prune.Step();
    return result == SQLITE_DONE ? ERROR_SUCCESS : Fail(result);
}

template <typename Read>
LONG RegistryHive::ReadHive(LONG whenAbsent, Read&& read)
{
    std::lock_guard guard(m_lock);
    bool present = false;
    LONG error = EnsureOpen(present);
    if (error != ERROR_SUCCESS)
        return error;
    return present ? read() : whenAbsent;
}

template <typename Write, typename Committed>
LONG RegistryHive::WriteHive(Write&& write, Committed&& committed)
{
    std::lock_guard guard(m_lock);
    if (!m_writable)
        return ERROR_ACCESS_DENIED;
    bool present = false;
    LONG error = EnsureOpen(present);
    if (error != ERROR_SUCCESS)
        return error;
    Transaction transaction(m_db);
    if (transaction.Result() != SQLITE_OK)
        return Fail(transaction.Result());
    if ((error = write()) != ERROR_SUCCESS)
        return error;
    int result = transaction.Commit();
    if (result != SQLITE_OK)
        return Fail(result);
    committed();
    return ERROR_SUCCESS;
}

int RegistryHive::LookUpPath(const std::string& foldedPath, KeyId& id)
{
    Statement find(m_statements, m_db, "SELECT id FROM keys WHERE path = ?");
    find.Bind(1, foldedPath);
    int result = find.Step();
    if (result == SQLITE_ROW)
        id = find.Int(0);
    return result;
}

LONG RegistryHive::KeyExists(KeyId id)
{
    Statement find(m_statements, m_db, "SELECT 1 FROM keys WHERE id = ?");
    find.Bind(1, id);
    int result = find.Step();
    if (result == SQLITE_ROW)
        return ERROR_SUCCESS;
    return result == SQLITE_DONE ? ERROR_KEY_DELETED : Fail(result);
}

LONG RegistryHive::ReadValue(Statement& select, StoredValue& value, LONG whenNone)
{
    int result = select.Step();
    if (result == SQLITE_DONE)
        return whenNone;
    if (result != SQLITE_ROW)
        return Fail(result);
    value.name = Utf8ToWide(select.Text(0));
    value.type = static_cast<DWORD>(select.Int(1));
    value.data = select.Blob(2);
    return ERROR_SUCCESS;
}

LONG RegistryHive::FindKey(const std::string& foldedPath, KeyId& id)
{
    id = kRootKeyId;  // an empty read-only hive has its root only
    return ReadHive(foldedPath.empty() ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND, [&]() -> LONG {
        int result = LookUpPath(foldedPath, id);
        if (result == SQLITE_ROW)
            return ERROR_SUCCESS;
        return result == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : Fail(result);
    });
}

LONG RegistryHive::CheckKey(KeyId id)
{
    return ReadHive(id == kRootKeyId ? ERROR_SUCCESS : ERROR_KEY_DELETED, [&]() -> LONG { return KeyExists(id); });
}

LONG RegistryHive::CreateKey(KeyId parent, const std::string& parentPath,
                             const std::vector<std::wstring>& components, KeyId& id,
                             std::string& foldedPath, bool& created)
{
    for (const std::wstring& component : components) {
        if (component.empty() || component.size() > kMaxKeyNameLength)
            return ERROR_INVALID_PARAMETER;
    }
    return WriteHive([&]() -> LONG {
        LONG error = KeyExists(parent);
        if (error != ERROR_SUCCESS)
            return error;
        KeyId current = parent;
        std::string currentPath = parentPath;
        created = false;
        for (const std::wstring& component : components) {
            std::string childPath = ChildPath(currentPath, FoldName(component));
            int result = LookUpPath(childPath, current);
            created = result == SQLITE_DONE;
            if (created) {
                Statement insert(m_statements, m_db, "INSERT INTO keys(parent, name, path) VALUES(?, ?, ?)");
                insert.Bind(1, current).Bind(2, WideToUtf8(component)).Bind(3, childPath);
                if ((result = insert.Step()) != SQLITE_DONE)
                    return Fail(result);
                current = sqlite3_last_insert_rowid(m_db);
                if ((error = LogChange(currentPath, kChangeName)) != ERROR_SUCCESS)
                    return error;
            } else if (result != SQLITE_ROW) {
                return Fail(result);
            }
            currentPath = childPath;
        }
        id = current;
        foldedPath = currentPath;
        return ERROR_SUCCESS;
    }, [&] {
        if (created)
            m_snapshots.KeysCreated();
    });
}

LONG RegistryHive::QueryValue(KeyId key, const std::wstring& name, StoredValue& value)
{
    return ReadHive(ERROR_FILE_NOT_FOUND, [&]() -> LONG {
        Statement find(m_statements, m_db, "SELECT name, type, data FROM vals WHERE key = ? AND fold = ?");
        find.Bind(1, key).Bind(2, FoldName(name));
        return ReadValue(find, value, ERROR_FILE_NOT_FOUND);
    });
}

LONG RegistryHive::SetValue(KeyId key, const std::string& keyPath, const std::wstring& name,
                            DWORD type, const BYTE* data, size_t size)
{
    if (name.size() > kMaxValueNameLength)
        return ERROR_INVALID_PARAMETER;
    return WriteHive([&]() -> LONG {
        LONG error = KeyExists(key);
        if (error != ERROR_SUCCESS)
            return error;
        // An existing value keeps its place in the enumeration and its name's case.
        Statement update(m_statements, m_db, "UPDATE vals SET type = ?, data = ? WHERE key = ? AND fold = ?");
        update.Bind(1, static_cast<std::int64_t>(type)).BindBlob(2, data, size).Bind(3, key).Bind(4, FoldName(name));
        int result = update.Step();
        if (result != SQLITE_DONE)
            return Fail(result);
        if (sqlite3_changes(m_db) == 0) {
            Statement insert(m_statements, m_db, "INSERT INTO vals(key, name, fold, type, data) VALUES(?, ?, ?, ?, ?)");
            insert.Bind(1, key).Bind(2, WideToUtf8(name)).Bind(3, FoldName(name));
            insert.Bind(4, static_cast<std::int64_t>(type)).BindBlob(5, data, size);
            if ((result = insert.Step()) != SQLITE_DONE)
                return Fail(result);
        }
        return LogChange(keyPath, kChangeLastSet);
    }, [&] { m_snapshots.ValueSet(key, name, type, data, size); });
}

LONG RegistryHive::DeleteValue(KeyId key, const std::string& keyPath, const std::wstring& name)
{
    return WriteHive([&]() -> LONG {
        Statement remove(m_statements, m_db, "DELETE FROM vals WHERE key = ? AND fold = ?");
        remove.Bind(1, key).Bind(2, FoldName(name));
        int result = remove.Step();
        if (result != SQLITE_DONE)
            return Fail(result);
        if (sqlite3_changes(m_db) == 0)
            return ERROR_FILE_NOT_FOUND;
        return LogChange(keyPath, kChangeLastSet);
    }, [&] { m_snapshots.ValueDeleted(key, name); });
}

LONG RegistryHive::DeleteLeafKey(KeyId anchor, KeyId parent, const std::string& parentPath, const std::wstring& name)
{
    return WriteHive([&]() -> LONG {
        LONG error = KeyExists(anchor);
        if (error != ERROR_SUCCESS)
            return error;
        std::string childPath = ChildPath(parentPath, FoldName(name));
        Statement find(m_statements, m_db, "SELECT id FROM keys WHERE path = ? AND parent = ?");
        find.Bind(1, childPath).Bind(2, parent);
        int result = find.Step();
        if (result != SQLITE_ROW)
            return result == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : Fail(result);
        KeyId child = find.Int(0);
        Statement children(m_statements, m_db, "SELECT 1 FROM keys WHERE parent = ? LIMIT 1");
        children.Bind(1, child);
        result = children.Step();
        if (result == SQLITE_ROW)
            return ERROR_ACCESS_DENIED;
        if (result != SQLITE_DONE)
            return Fail(result);
        Statement values(m_statements, m_db, "DELETE FROM vals WHERE key = ?");
        values.Bind(1, child);
        Statement key(m_statements, m_db, "DELETE FROM keys WHERE id = ?");
        key.Bind(1, child);
        if ((result = values.Step()) != SQLITE_DONE || (result = key.Step()) != SQLITE_DONE)
            return Fail(result);
        error = LogChange(parentPath, kChangeName);
        return error != ERROR_SUCCESS ? error : LogChange(childPath, kChangeDeleted);
    }, [&] { m_snapshots.Clear(); });
}

LONG RegistryHive::DeleteTree(KeyId anchor, const std::string& foldedPath, bool keepKey)
{
    if (foldedPath.empty() && !keepKey)
        return ERROR_ACCESS_DENIED;
    return WriteHive([&]() -> LONG {
        LONG error = KeyExists(anchor);
        if (error != ERROR_SUCCESS)
            return error;
        KeyId self = 0;
        int result = LookUpPath(foldedPath, self);
        if (result != SQLITE_ROW)
            return result == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : Fail(result);

        std::vector<std::string> directChildren;
        {
            Statement list(m_statements, m_db, "SELECT path FROM keys WHERE parent = ?");
            list.Bind(1, self);
            while ((result = list.Step()) == SQLITE_ROW)
                directChildren.push_back(list.Text(0));
            if (result != SQLITE_DONE)
                return Fail(result);
        }
        const std::string low = TreeLow(foldedPath);
        const std::string high = TreeHigh(foldedPath);
        Statement values(m_statements, m_db, "DELETE FROM vals WHERE key IN (SELECT id FROM keys WHERE path > ? AND path < ?)"
                               " OR key = ?");
        values.Bind(1, low).Bind(2, high).Bind(3, self);
        Statement keys(m_statements, m_db, "DELETE FROM keys WHERE (path > ? AND path < ?) OR (id = ? AND ?)");
        keys.Bind(1, low).Bind(2, high).Bind(3, self).Bind(4, static_cast<std::int64_t>(keepKey ? 0 : 1));
        if ((result = values.Step()) != SQLITE_DONE || (result = keys.Step()) != SQLITE_DONE)
            return Fail(result);

        if (!keepKey) {
            error = LogChange(ParentPath(foldedPath), kChangeName);
            return error != ERROR_SUCCESS ? error : LogChange(foldedPath, kChangeDeleted);
        }
        error = LogChange(foldedPath, kChangeName | kChangeLastSet);
        for (size_t i = 0; error == ERROR_SUCCESS && i < directChildren.size(); ++i)
            error = LogChange(directChildren[i], kChangeDeleted);
        return error;
    }, [&] { m_snapshots.Clear(); });
}

LONG RegistryHive::DataVersion(std::int64_t& version)
{
    Statement pragma(m_statements, m_db, "PRAGMA data_version");
    int result = pragma.Step();
    if (result != SQLITE_ROW)
        return Fail(result);
    version = pragma.Int(0);
    return ERROR_SUCCESS;
}

template <typename Snapshot, typename Read>
Snapshot* RegistryHive::Current(Snapshot* found, bool check, LONG& error, Read&& read)
{
    error = ERROR_SUCCESS;
    if (found && !check)
        return found;
    std::int64_t version = 0;
    if ((error = DataVersion(version)) != ERROR_SUCCESS)
        return nullptr;
    return found && found->dataVersion == version ? found : read(version);
}

EnumSnapshots::Values* RegistryHive::CurrentValues(KeyId key, bool check, LONG& error)
{
    return Current(m_snapshots.FindValues(key), check, error, [&](std::int64_t version) -> EnumSnapshots::Values* {
        Statement list(m_statements, m_db, "SELECT name, type, data FROM vals WHERE key = ? ORDER BY id");
        list.Bind(1, key);
        EnumSnapshots::Values& snapshot = m_snapshots.PutValues(key, version);
        for (;;) {
            StoredValue value;
            error = ReadValue(list, value, ERROR_NO_MORE_ITEMS);
            if (error == ERROR_NO_MORE_ITEMS)
                break;
            if (error != ERROR_SUCCESS) {
                m_snapshots.DropValues(key);
                return nullptr;
            }
            EnumSnapshots::AddValue(snapshot, std::move(value));
        }
        error = ERROR_SUCCESS;
        return &snapshot;
    });
}

EnumSnapshots::SubKeys* RegistryHive::CurrentSubKeys(KeyId key, bool check, LONG& error)
{
    return Current(m_snapshots.FindSubKeys(key), check, error, [&](std::int64_t version) -> EnumSnapshots::SubKeys* {
        Statement list(m_statements, m_db, "SELECT name FROM keys WHERE parent = ? ORDER BY path");
        list.Bind(1, key);
        std::vector<std::wstring> names;
        int result;
        while ((result = list.Step()) == SQLITE_ROW)
            names.push_back(Utf8ToWide(list.Text(0)));
        if (result != SQLITE_DONE) {
            error = Fail(result);
            return nullptr;
        }
        return &m_snapshots.PutSubKeys(key, version, std::move(names));
    });
}

// An enumeration is served from the key's snapshot. It is checked against
// other connections' writes when a pass starts and when it runs past the
// end, and dropped at the end of a pass, so that memory is held only while
// a key is being enumerated.
LONG RegistryHive::EnumKey(KeyId key, DWORD index, std::wstring& name)
{
    return ReadHive(ERROR_NO_MORE_ITEMS, [&]() -> LONG {
        LONG error;
        EnumSnapshots::SubKeys* snapshot = CurrentSubKeys(key, index == 0, error);
        if (snapshot && index >= snapshot->names.size())
            snapshot = CurrentSubKeys(key, true, error);
        if (!snapshot)
            return error;
        if (index >= snapshot->names.size()) {
            m_snapshots.DropSubKeys(key);
            return ERROR_NO_MORE_ITEMS;
        }
        name = snapshot->names[index];
        return ERROR_SUCCESS;
    });
}

LONG RegistryHive::EnumValue(KeyId key, DWORD index, const std::function<LONG(const StoredValue&)>& use)
{
    return ReadHive(ERROR_NO_MORE_ITEMS, [&]() -> LONG {
        LONG error;
        EnumSnapshots::Values* snapshot = CurrentValues(key, index == 0, error);
        if (snapshot && !EnumSnapshots::ValueAt(*snapshot, index))
            snapshot = CurrentValues(key, true, error);
        if (!snapshot)
            return error;
        const StoredValue* found = EnumSnapshots::ValueAt(*snapshot, index);
        if (!found) {
            m_snapshots.DropValues(key);
            return ERROR_NO_MORE_ITEMS;
        }
        return use(*found);
    });
}

LONG RegistryHive::QueryInfo(KeyId key, KeyInfo& info)
{
    info = KeyInfo();
    return ReadHive(ERROR_SUCCESS, [&]() -> LONG {
        Statement keys(m_statements, m_db, "SELECT count(*), coalesce(max(length(name)), 0) FROM keys WHERE parent = ?");
        keys.Bind(1, key);
        int result = keys.Step();
        if (result != SQLITE_ROW)
            return Fail(result);
        info.subKeyCount = static_cast<DWORD>(keys.Int(0));
        info.maxSubKeyLength = static_cast<DWORD>(keys.Int(1));
        Statement values(m_statements, m_db, "SELECT count(*), coalesce(max(length(name)), 0), coalesce(max(length(data)), 0)"
                               " FROM vals WHERE key = ?");
        values.Bind(1, key);
        result = values.Step();
        if (result != SQLITE_ROW)
            return Fail(result);
        info.valueCount = static_cast<DWORD>(values.Int(0));
        info.maxValueNameLength = static_cast<DWORD>(values.Int(1));
        info.maxValueLength = static_cast<DWORD>(values.Int(2));
        return ERROR_SUCCESS;
    });
}

LONG RegistryHive::LatestChange(std::int64_t& seq)
{
    seq = 0;
    return ReadHive(ERROR_SUCCESS, [&]() -> LONG {
        Statement latest(m_statements, m_db, "SELECT coalesce(max(seq), 0) FROM changes");
        int result = latest.Step();
        if (result != SQLITE_ROW)
            return Fail(result);
        seq = latest.Int(0);
        return ERROR_SUCCESS;
    });
}

LONG RegistryHive::ChangesSince(std::int64_t seq, std::vector<ChangeEntry>& changes, bool& lost)
{
    changes.clear();
    lost = false;
    return ReadHive(ERROR_SUCCESS, [&]() -> LONG {
        Statement list(m_statements, m_db, "SELECT seq, path, kind FROM changes WHERE seq > ? ORDER BY seq LIMIT ?");
        list.Bind(1, seq).Bind(2, static_cast<std::int64_t>(kChangesPerRead));
        int result;
        while ((result = list.Step()) == SQLITE_ROW)
            changes.push_back({list.Int(0), list.Text(1), static_cast<DWORD>(list.Int(2))});
        if (result != SQLITE_DONE)
            return Fail(result);
        lost = (!changes.empty() && changes.front().seq > seq + 1) ||
               changes.size() == static_cast<size_t>(kChangesPerRead);
        return ERROR_SUCCESS;
    });
}

}  // namespace registry_detail
