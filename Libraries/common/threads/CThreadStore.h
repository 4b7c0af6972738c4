#pragma once
// The cooperative stop of short-lived worker threads. An owner keeps one
// store; for each worker it registers a CQuitThread, a quit flag shared
// between the store and the worker through counted pointers. Stopping sets
// the flags, raises the workers' priority so that they reach their next check
// soon, and optionally waits for each worker to detach.
//
// A worker reads `quit` at its checkpoints and returns when it is 1; its last
// step is Detach, which lets a waiting owner go on at once.
#include "common/containers/RefCountPtr.h"
#include "common/threads/OwnerLink.h"
#include "platform/CriticalSection.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <list>
#include <memory>

class CThreadStore {
public:
    class CQuitThread {
    public:
        CQuitThread();
        virtual ~CQuitThread();
        CQuitThread(const CQuitThread&) = delete;
        CQuitThread& operator=(const CQuitThread&) = delete;

        // Takes the object out of its store (if any); threadId becomes 0.
        void Detach();

        std::atomic<LONG> quit{0};       // 1 once a stop is requested
        std::atomic<DWORD> threadId{0};  // 0 when not (or no longer) in a store

    private:
        friend class CThreadStore;
        std::shared_ptr<OwnerLink<CThreadStore>> m_store;  // under m_lock
        CRITICAL_SECTION m_lock;
    };

    CThreadStore();
    // Stops every worker with waiting (about 5 seconds at most per worker).
    virtual ~CThreadStore();
    CThreadStore(const CThreadStore&) = delete;
    CThreadStore& operator=(const CThreadStore&) = delete;

    void AddThread(const RefCountPtr<CQuitThread>& quitThread, DWORD threadId);
    // Asks one worker to stop; with wait, until it detached or about 5 s passed.
    void StopThread(DWORD threadId, BOOL wait);
    // Asks every worker to stop and empties the store; with wait, waits for
    // each as StopThread does.
    void StopAllThreads(BOOL wait);
    void RemoveThread(DWORD threadId);
    // Number of registered workers.
    DWORD GetThreadCount();

private:
    CRITICAL_SECTION m_lock;
    std::list<RefCountPtr<CQuitThread>> m_threads;  // in the order of registration
    std::shared_ptr<OwnerLink<CThreadStore>> m_link;
};

// The names other parts of the program give the shared quit flag.
using ThreadQuitObject = CThreadStore::CQuitThread;
using SharedCancelFlag = RefCountPtr<CThreadStore::CQuitThread>;
