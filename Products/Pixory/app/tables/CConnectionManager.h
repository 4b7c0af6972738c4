#pragma once
// The catalogue operation layer's pool of open catalogue connections, as
// start-up builds it: an empty record table of the connections (two key
// columns, 23 buckets), an empty list of waiting requests and five semaphore
// locks, the first two free and the other three closed. The pool's
// operations belong to the catalogue operation layer.
#include "common/records/DataRecordTable.h"
#include "common/threads/CSemaphoreLock.h"

#include <array>
#include <vector>

struct ConnectionWaiter;

class CConnectionManager
{
public:
    static constexpr DWORD kKeyColumns = 2;
    static constexpr DWORD kBuckets = 23;
    static constexpr int kLockCount = 5;
    static constexpr int kFreeLockCount = 2;

    CConnectionManager();
    // Closes the five locks, frees the waiters and the record table.
    ~CConnectionManager();
    CConnectionManager(const CConnectionManager&) = delete;
    CConnectionManager& operator=(const CConnectionManager&) = delete;

    DataRecordTable& Connections() { return m_connections; }
    CSemaphoreLock& Lock(int index) { return m_locks.at(static_cast<std::size_t>(index)); }
    std::vector<ConnectionWaiter*>& Waiters() { return m_waiters; }

private:
    DataRecordTable m_connections{kKeyColumns, kBuckets};
    std::vector<ConnectionWaiter*> m_waiters;
    std::array<CSemaphoreLock, kLockCount> m_locks;
};
