#pragma once
// SQL on one hive connection: statements prepared once per connection and
// reused, and the write transaction.
#include "platform/WinTypes.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace registry_detail {

// The prepared statements of one connection, found by their SQL text's
// address (always a string literal). Clear them before the connection closes.
class StatementCache {
public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    void Clear();

private:
    friend class Statement;
    struct Entry {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };
    std::unordered_map<const char*, Entry> m_entries;
};

// A statement for the length of a scope: the cached one, reset and unbound
// when the scope ends, or (while the cached one is in use further up) one of
// its own, finalised then.
class Statement {
public:
    Statement(StatementCache& cache, sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int Result() const { return m_result; }
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, const std::string& text);
    Statement& BindBlob(int index, const BYTE* data, size_t size);
    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step();
    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    std::vector<BYTE> Blob(int column) const;

private:
    void Note(int result);

    sqlite3_stmt* m_stmt = nullptr;
    bool* m_inUse = nullptr;  // the cache entry's flag, for a cached statement
    int m_result = 0;
};

// A write transaction, taken at once so that two writers never both hold a
// read snapshot and then collide; rolled back unless committed.
class Transaction {
public:
    explicit Transaction(sqlite3* db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    int Result() const { return m_result; }
    int Commit();

private:
    sqlite3* m_db;
    int m_result;
    bool m_done = false;
};

}  // namespace registry_detail
