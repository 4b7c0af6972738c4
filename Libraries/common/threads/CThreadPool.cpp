#include "common/threads/CThreadPool.h"

#include "common/threads/QuitHandleList.h"
#include "platform/Thread.h"

#include <mutex>
#include <new>

namespace {

constexpr int kWaitPolls = 100;
constexpr DWORD kWaitPollMs = 200;
constexpr INT kNormal = 2;
constexpr INT kAboveNormal = 3;

// The process-wide pool; never destroyed, so that lookup threads still
// running at exit find it intact.
struct SharedPool {
    std::mutex mutex;
    RefCountPtr<CThreadPool> pool;
};

SharedPool& Shared()
{
    static SharedPool* const shared = new SharedPool;
    return *shared;
}

void WaitUntilGone(const RefCountPtr<CThreadPool::CQuitThread>& handle)
{
    for (int poll = 0; poll < kWaitPolls && handle->threadId.load() != 0; ++poll)
        Sleep(kWaitPollMs);
}

}  // namespace

// ------------------------------------------------------------------ handles

CThreadPool::CQuitThread::CQuitThread()
{
    InitializeCriticalSection(&m_lock);
}

CThreadPool::CQuitThread::~CQuitThread()
{
    LeavePool();
    DeleteCriticalSection(&m_lock);
}

bool CThreadPool::CQuitThread::NamesAPool()
{
    EnterCriticalSection(&m_lock);
    const bool names = m_pool != nullptr;
    LeaveCriticalSection(&m_lock);
    return names;
}

void CThreadPool::CQuitThread::LeavePool()
{
    EnterCriticalSection(&m_lock);
    std::shared_ptr<OwnerLink<CThreadPool>> link = m_pool;
    LeaveCriticalSection(&m_lock);
    if (link == nullptr)
        return;
    // The link keeps the pool from going away meanwhile; then the pool's
    // lock before the handle's.
    std::lock_guard<std::recursive_mutex> hold(link->mutex);
    CThreadPool* pool = link->owner;
    if (pool != nullptr)
        EnterCriticalSection(&pool->m_lock);
    EnterCriticalSection(&m_lock);
    if (pool != nullptr && m_pool == link)
        pool->RemoveThread(threadId.load());
    threadId = 0;
    m_pool.reset();
    LeaveCriticalSection(&m_lock);
    if (pool != nullptr)
        LeaveCriticalSection(&pool->m_lock);
}

CThreadPool::CLookupWork::~CLookupWork()
{
    data = nullptr;
    if (quit)
        quit->LeavePool();
    quit.Reset();
}

// --------------------------------------------------------------------- pool

CThreadPool::CThreadPool() : m_link(std::make_shared<OwnerLink<CThreadPool>>(this))
{
    InitializeCriticalSection(&m_lock);
}

CThreadPool::~CThreadPool()
{
    CancelAll(TRUE);
    m_link->Cut();
    DeleteCriticalSection(&m_lock);
}

bool CThreadPool::CreateShared()
{
    SharedPool& shared = Shared();
    {
        std::lock_guard<std::mutex> hold(shared.mutex);
        if (shared.pool)
            return true;
    }
    CThreadPool* pool = new (std::nothrow) CThreadPool;
    if (pool == nullptr)
        return false;
    SetShared(pool);
    return true;
}

void CThreadPool::SetShared(CThreadPool* pool)
{
    SharedPool& shared = Shared();
    RefCountPtr<CThreadPool> replacement(pool);
    RefCountPtr<CThreadPool> old;
    {
        std::lock_guard<std::mutex> hold(shared.mutex);
        old = std::move(shared.pool);
        shared.pool = std::move(replacement);
    }
    // Released outside the mutex: destroying a pool waits for its threads.
    old.Reset();
}

RefCountPtr<CThreadPool> CThreadPool::GetShared()
{
    SharedPool& shared = Shared();
    std::lock_guard<std::mutex> hold(shared.mutex);
    return shared.pool;
}

DWORD CThreadPool::StartLookup(ThreadLib::Procedure procedure, CLookupWork* work)
{
    RefCountPtr<CThreadPool> pool = GetShared();
    if (!pool || work == nullptr || work->data == nullptr || procedure == nullptr) {
        delete work;
        return 0;
    }
    RefCountPtr<CQuitThread> handle(new (std::nothrow) CQuitThread);
    if (!handle) {
        delete work;
        return 0;
    }
    work->quit = handle;
    const DWORD id = ThreadLib::CreateThread(procedure, work, 0);
    if (id == 0) {
        delete work;
        return 0;
    }
    ThreadLib::SetThreadPriority(id, kNormal);
    EnterCriticalSection(&pool->m_lock);
    EnterCriticalSection(&handle->m_lock);
    handle->threadId = id;
    handle->m_pool = pool->m_link;
    pool->m_threads.push_front(handle);
    LeaveCriticalSection(&handle->m_lock);
    LeaveCriticalSection(&pool->m_lock);
    ThreadLib::ResumeThread(id);
    return id;
}

void CThreadPool::RequestQuit(const RefCountPtr<CQuitThread>& handle)
{
    EnterCriticalSection(&handle->m_lock);
    handle->quit.exchange(1);
    LeaveCriticalSection(&handle->m_lock);
    ThreadLib::SetThreadPriority(handle->threadId.load(), kAboveNormal);
}

void CThreadPool::CancelThread(DWORD threadId)
{
    EnterCriticalSection(&m_lock);
    RefCountPtr<CQuitThread> found = quit_handles::FindThread(m_threads, threadId);
    if (found)
        RequestQuit(found);
    LeaveCriticalSection(&m_lock);
    if (found)
        WaitUntilGone(found);
}

void CThreadPool::RemoveThread(DWORD threadId)
{
    EnterCriticalSection(&m_lock);
    RefCountPtr<CQuitThread> removed = quit_handles::TakeThread(m_threads, threadId);
    LeaveCriticalSection(&m_lock);
}

void CThreadPool::CancelAll(BOOL wait)
{
    EnterCriticalSection(&m_lock);
    for (const auto& handle : m_threads)
        RequestQuit(handle);
    LeaveCriticalSection(&m_lock);
    quit_handles::EmptyList(m_lock, m_threads, wait, WaitUntilGone);
}

DWORD CThreadPool::GetThreadCount()
{
    EnterCriticalSection(&m_lock);
    const auto count = static_cast<DWORD>(m_threads.size());
    LeaveCriticalSection(&m_lock);
    return count;
}
