#pragma once
// The catalogue operation layer's manager of asynchronous queries, as
// start-up builds it: an empty record table (one key column, 23 buckets) and
// two semaphore locks. Its operations belong to the catalogue operation layer.
#include "common/records/DataRecordTable.h"
#include "common/threads/CSemaphoreLock.h"

class CAsyncQueryManager
{
public:
    static constexpr DWORD kKeyColumns = 1;
    static constexpr DWORD kBuckets = 23;

    CAsyncQueryManager() = default;
    // Closes the two locks and frees the record table.
    ~CAsyncQueryManager();
    CAsyncQueryManager(const CAsyncQueryManager&) = delete;
    CAsyncQueryManager& operator=(const CAsyncQueryManager&) = delete;

    DataRecordTable& Queries() { return m_queries; }
    CSemaphoreLock& FirstLock() { return m_firstLock; }
    CSemaphoreLock& SecondLock() { return m_secondLock; }

private:
    DataRecordTable m_queries{kKeyColumns, kBuckets};
    CSemaphoreLock m_firstLock;
    CSemaphoreLock m_secondLock;
};
