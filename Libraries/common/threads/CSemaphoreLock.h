#pragma once
#include "platform/WinTypes.h"

// A lock made of an unnamed semaphore. It belongs to no thread: any thread
// may release it, whichever thread took it, and it is not re-entrant (a
// second Lock by the same thread waits like any other caller).
//
// The destructor deliberately leaves the semaphore open: the owner calls
// Close, because statically allocated locks must stay usable by threads that
// still run while the process exits.
class CSemaphoreLock {
public:
    // A binary lock that starts closed; the owner opens it with one Unlock
    // once the object it guards is ready.
    CSemaphoreLock();
    CSemaphoreLock(const CSemaphoreLock&) = delete;
    CSemaphoreLock& operator=(const CSemaphoreLock&) = delete;

    // Replaces the semaphore by one with these counts. Nonzero on success.
    INT CreateCounting(LONG initialCount, LONG maximumCount);

    // 1 when acquired, 0 when the wait failed.
    INT Lock();
    // 1 when acquired within the time, 0 on time-out or failure.
    INT LockTimed(DWORD milliseconds);
    // Releases one count: 1, or 0 when the release fails (a binary lock that
    // is already open stays open with count 1).
    INT Unlock();
    void Close();

    HANDLE Handle() const { return m_handle; }

private:
    HANDLE m_handle = nullptr;
    LONG m_initialCount = 0;
    LONG m_maximumCount = 1;
};
