#include "common/threads/CThreadStore.h"

#include "common/threads/QuitHandleList.h"
#include "common/threads/ThreadLib.h"
#include "platform/Thread.h"

namespace {

constexpr int kWaitPolls = 250;
constexpr DWORD kWaitPollMs = 20;
constexpr INT kAboveNormal = 3;

void WaitUntilDetached(const RefCountPtr<CThreadStore::CQuitThread>& quitThread)
{
    for (int poll = 0; poll < kWaitPolls && quitThread->threadId.load() != 0; ++poll)
        Sleep(kWaitPollMs);
}

void RequestStop(const RefCountPtr<CThreadStore::CQuitThread>& quitThread)
{
    quitThread->quit = 1;
    ThreadLib::SetThreadPriority(quitThread->threadId.load(), kAboveNormal);
}

}  // namespace

CThreadStore::CQuitThread::CQuitThread()
{
    InitializeCriticalSectionAndSpinCount(&m_lock, 0);
}

CThreadStore::CQuitThread::~CQuitThread()
{
    Detach();
    DeleteCriticalSection(&m_lock);
}

void CThreadStore::CQuitThread::Detach()
{
    EnterCriticalSection(&m_lock);
    if (m_store != nullptr) {
        std::lock_guard<std::recursive_mutex> hold(m_store->mutex);
        if (m_store->owner != nullptr)
            m_store->owner->RemoveThread(threadId.load());
    }
    threadId = 0;
    m_store.reset();
    LeaveCriticalSection(&m_lock);
}

CThreadStore::CThreadStore() : m_link(std::make_shared<OwnerLink<CThreadStore>>(this))
{
    InitializeCriticalSectionAndSpinCount(&m_lock, 0);
}

CThreadStore::~CThreadStore()
{
    StopAllThreads(TRUE);
    m_link->Cut();
    EnterCriticalSection(&m_lock);
    std::list<RefCountPtr<CQuitThread>> left;
    left.swap(m_threads);
    LeaveCriticalSection(&m_lock);
    left.clear();
    DeleteCriticalSection(&m_lock);
}

void CThreadStore::AddThread(const RefCountPtr<CQuitThread>& quitThread, DWORD threadId)
{
    if (!quitThread)
        return;
    // The object's lock before the store's, as in Detach.
    EnterCriticalSection(&quitThread->m_lock);
    EnterCriticalSection(&m_lock);
    quitThread->threadId = threadId;
    quitThread->m_store = m_link;
    m_threads.push_back(quitThread);
    LeaveCriticalSection(&m_lock);
    LeaveCriticalSection(&quitThread->m_lock);
}

void CThreadStore::StopThread(DWORD threadId, BOOL wait)
{
    EnterCriticalSection(&m_lock);
    RefCountPtr<CQuitThread> found = quit_handles::FindThread(m_threads, threadId);
    if (found)
        RequestStop(found);
    LeaveCriticalSection(&m_lock);
    if (wait && found)
        WaitUntilDetached(found);
}

void CThreadStore::StopAllThreads(BOOL wait)
{
    EnterCriticalSection(&m_lock);
    for (const auto& entry : m_threads)
        RequestStop(entry);
    LeaveCriticalSection(&m_lock);
    quit_handles::EmptyList(m_lock, m_threads, wait, WaitUntilDetached);
}

void CThreadStore::RemoveThread(DWORD threadId)
{
    EnterCriticalSection(&m_lock);
    RefCountPtr<CQuitThread> removed = quit_handles::TakeThread(m_threads, threadId);
    LeaveCriticalSection(&m_lock);
    // Released outside the lock: it may be the last reference.
}

DWORD CThreadStore::GetThreadCount()
{
    EnterCriticalSection(&m_lock);
    const auto count = static_cast<DWORD>(m_threads.size());
    LeaveCriticalSection(&m_lock);
    return count;
}
