#pragma once
// The process-wide list of running lookup threads, through which one lookup
// (or all of them) can be cancelled. Each lookup thread gets a CQuitThread, a
// shared cancellation handle holding its quit flag, its thread id and its
// pool; the lookup reads the flag between steps and stops when it is set.
//
// Lock order everywhere: the pool's lock before a handle's lock. Waits for
// threads to end happen with no lock held.
#include "common/containers/RefCountPtr.h"
#include "common/threads/OwnerLink.h"
#include "common/threads/ThreadLib.h"
#include "platform/CriticalSection.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <list>
#include <memory>

class CThreadPool {
public:
    class CQuitThread {
    public:
        CQuitThread();
        // Takes the handle out of its pool when it still names one.
        virtual ~CQuitThread();
        CQuitThread(const CQuitThread&) = delete;
        CQuitThread& operator=(const CQuitThread&) = delete;

        // Out of the pool: the entry is removed, threadId becomes 0 (which a
        // waiting canceller watches for).
        void LeavePool();
        bool NamesAPool();

        std::atomic<LONG> quit{0};
        std::atomic<DWORD> threadId{0};

    private:
        friend class CThreadPool;
        std::shared_ptr<OwnerLink<CThreadPool>> m_pool;  // under m_lock
        CRITICAL_SECTION m_lock;
    };

    // The work record handed to a lookup thread as its argument and owned by
    // it: the thread deletes it as its last step. A lookup's own record
    // derives from it and adds what the lookup needs.
    class CLookupWork {
    public:
        explicit CLookupWork(void* receiver) : data(receiver) {}
        // Clears the data pointer and takes the thread's handle out of the pool.
        virtual ~CLookupWork();
        CLookupWork(const CLookupWork&) = delete;
        CLookupWork& operator=(const CLookupWork&) = delete;

        RefCountPtr<CQuitThread> quit;
        void* data;
    };

    CThreadPool();
    // Cancels every lookup with waiting first.
    virtual ~CThreadPool();
    CThreadPool(const CThreadPool&) = delete;
    CThreadPool& operator=(const CThreadPool&) = delete;

    // Makes the process-wide pool unless there is one; true when one exists.
    static bool CreateShared();
    // Replaces the process-wide pool (null: none). The last release of the
    // old one destroys it.
    static void SetShared(CThreadPool* pool);
    static RefCountPtr<CThreadPool> GetShared();

    // Starts procedure on a new thread with the work record as its argument,
    // registered in the process-wide pool under its id, at normal priority.
    // The record passes to the thread; on failure it is deleted here. Returns
    // the thread id, or 0 when there is no pool or no data pointer.
    static DWORD StartLookup(ThreadLib::Procedure procedure, CLookupWork* work);

    // Sets the thread's quit flag, hurries it, and waits (200 ms steps, 20 s
    // at most) until it has left the pool.
    void CancelThread(DWORD threadId);
    void RemoveThread(DWORD threadId);
    // Cancels every listed thread and empties the list; with wait, waits for
    // each as CancelThread does.
    void CancelAll(BOOL wait);
    DWORD GetThreadCount();

private:
    // Sets the handle's quit flag and hurries its thread; with m_lock held.
    static void RequestQuit(const RefCountPtr<CQuitThread>& handle);

    CRITICAL_SECTION m_lock;
    std::list<RefCountPtr<CQuitThread>> m_threads;  // newest first
    std::shared_ptr<OwnerLink<CThreadPool>> m_link;
};
