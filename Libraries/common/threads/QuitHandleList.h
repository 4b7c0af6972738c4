#pragma once
// What the thread pool and the thread store do alike with their lists of
// quit handles: find or take out the handle of a thread, and empty the list
// while waiting for each thread with the list's lock released.
#include "common/containers/RefCountPtr.h"
#include "platform/CriticalSection.h"
#include "platform/WinTypes.h"

#include <list>

namespace quit_handles {

template <typename Handle>
using HandleList = std::list<RefCountPtr<Handle>>;

// With the list's lock held. Null when no handle names the thread.
template <typename Handle>
RefCountPtr<Handle> FindThread(const HandleList<Handle>& threads, DWORD threadId)
{
    for (const auto& handle : threads) {
        if (handle->threadId.load() == threadId)
            return handle;
    }
    return {};
}

// With the list's lock held. The caller lets go of the handle only after
// unlocking: it may be the last reference.
template <typename Handle>
RefCountPtr<Handle> TakeThread(HandleList<Handle>& threads, DWORD threadId)
{
    for (auto it = threads.begin(); it != threads.end(); ++it) {
        if ((*it)->threadId.load() == threadId) {
            RefCountPtr<Handle> taken = std::move(*it);
            threads.erase(it);
            return taken;
        }
    }
    return {};
}

// Takes the handles out one at a time and, with wait, calls waitFor on each.
// Never waits with the lock held, so a thread leaving the list on its way
// out is never blocked by the waiter.
template <typename Handle, typename WaitFor>
void EmptyList(CRITICAL_SECTION& lock, HandleList<Handle>& threads, BOOL wait, WaitFor waitFor)
{
    for (;;) {
        EnterCriticalSection(&lock);
        if (threads.empty()) {
            LeaveCriticalSection(&lock);
            return;
        }
        RefCountPtr<Handle> handle = std::move(threads.front());
        threads.pop_front();
        LeaveCriticalSection(&lock);
        if (wait)
            waitFor(handle);
    }
}

}  // namespace quit_handles
