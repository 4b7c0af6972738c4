#include "platform/registry/HiveStatement.h"

#include <sqlite3.h>

namespace registry_detail {

StatementCache::~StatementCache() { Clear(); }

void StatementCache::Clear()
{
    for (auto& [sql, entry] : m_entries)
        sqlite3_finalize(entry.statement);
    m_entries.clear();
}

Statement::Statement(StatementCache& cache, sqlite3* db, const char* sql)
{
    StatementCache::Entry& entry = cache.m_entries[sql];
    if (entry.statement && !entry.inUse) {
        m_stmt = entry.statement;
    } else {
        m_result = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
        if (m_result != SQLITE_OK || entry.statement)
            return;
        entry.statement = m_stmt;
    }
    entry.inUse = true;
    m_inUse = &entry.inUse;
}

Statement::~Statement()
{
    if (!m_inUse) {
        sqlite3_finalize(m_stmt);
        return;
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    *m_inUse = false;
}

void Statement::Note(int result)
{
    if (m_result == SQLITE_OK && result != SQLITE_OK)
        m_result = result;
}

Statement& Statement::Bind(int index, std::int64_t value)
{
    Note(sqlite3_bind_int64(m_stmt, index, value));
    return *this;
}

Statement& Statement::Bind(int index, const std::string& text)
{
    Note(sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::BindBlob(int index, const BYTE* data, size_t size)
{
    // A non-null pointer keeps an empty value a zero-length blob, not NULL.
    static const BYTE empty = 0;
    Note(sqlite3_bind_blob64(m_stmt, index, size ? data : &empty, size, SQLITE_TRANSIENT));
    return *this;
}

int Statement::Step()
{
    if (m_result != SQLITE_OK)
        return m_result;
    return sqlite3_step(m_stmt);
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(m_stmt, column); }

std::string Statement::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return text ? std::string(text, sqlite3_column_bytes(m_stmt, column)) : std::string();
}

std::vector<BYTE> Statement::Blob(int column) const
{
    const auto* data = static_cast<const BYTE*>(sqlite3_column_blob(m_stmt, column));
    int size = sqlite3_column_bytes(m_stmt, column);
    return data ? std::vector<BYTE>(data, data + size) : std::vector<BYTE>();
}

Transaction::Transaction(sqlite3* db) : m_db(db)
{
    m_result = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
}

Transaction::~Transaction()
{
    if (m_result == SQLITE_OK && !m_done)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

int Transaction::Commit()
{
    int result = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    m_done = result == SQLITE_OK;
    return result;
}

}  // namespace registry_detail
