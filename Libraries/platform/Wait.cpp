// The waits on one or several objects.
#include "platform/Sync.h"

#include "platform/detail/HandleTable.h"
#include "platform/detail/ThreadObject.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

using namespace zvk::platform::detail;

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks again at objects that another process may change.
constexpr auto kSharedPollInterval = std::chrono::milliseconds(5);


// Under SyncLock. The lowest signalled index, marked abandoned where a
// mutex was.
std::optional<DWORD> TryAny(const std::vector<std::shared_ptr<KernelObject>>& objects, ThreadObject& self)
{
    for (DWORD i = 0; i < objects.size(); ++i) {
        Acquisition taken = objects[i]->TryAcquire(self);
        if (taken == Acquisition::Acquired)
            return WAIT_OBJECT_0 + i;
        if (taken == Acquisition::Abandoned)
            return WAIT_ABANDONED_0 + i;
    }
    return std::nullopt;
}

// Under SyncLock. All or nothing: what was taken is given back when one
// object is not signalled. An abandoned mutex among them is reported by
// the index of the first one.
std::optional<DWORD> TryAll(const std::vector<std::shared_ptr<KernelObject>>& objects, ThreadObject& self)
{
    std::vector<Acquisition> taken(objects.size(), Acquisition::None);
    std::optional<DWORD> firstAbandoned;
    for (DWORD i = 0; i < objects.size(); ++i) {
        taken[i] = objects[i]->TryAcquire(self);
        if (taken[i] == Acquisition::None) {
            for (DWORD j = i; j-- > 0;)
                objects[j]->Undo(self, taken[j]);
            return std::nullopt;
        }
        if (taken[i] == Acquisition::Abandoned && !firstAbandoned)
            firstAbandoned = i;
    }
    return firstAbandoned ? WAIT_ABANDONED_0 + *firstAbandoned : WAIT_OBJECT_0;
}

DWORD WaitForObjects(const std::vector<std::shared_ptr<KernelObject>>& objects, bool waitAll, DWORD milliseconds)
{
    std::shared_ptr<ThreadObject> self = CurrentThreadObject();
    bool shared = false;
    for (const auto& object : objects)
        shared = shared || object->IsShared();
    const bool forever = milliseconds == INFINITE;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : milliseconds);

    std::unique_lock<std::mutex> lock(SyncLock());
    Waiter waiter;
    for (const auto& object : objects)
        object->AddWaiter(&waiter);
    self->currentWait = &waiter;
    DWORD result = WAIT_TIMEOUT;
    for (;;) {
        HoldWhileSuspended(lock, *self);
        if (self->terminated) {
            result = WAIT_FAILED;
            break;
        }
        std::optional<DWORD> done = waitAll ? TryAll(objects, *self) : TryAny(objects, *self);
        if (done) {
            result = *done;
            break;
        }
        const Clock::time_point now = Clock::now();
        if (!forever && now >= deadline)
            break;
        if (shared) {
            Clock::time_point next = now + kSharedPollInterval;
            waiter.changed.wait_until(lock, forever ? next : std::min(next, deadline));
        } else if (forever) {
            waiter.changed.wait(lock);
        } else {
            waiter.changed.wait_until(lock, deadline);
        }
    }
    self->currentWait = nullptr;
    for (const auto& object : objects)
        object->RemoveWaiter(&waiter);
    lock.unlock();
    if (result == WAIT_FAILED)
        SetLastError(ERROR_OPERATION_ABORTED);
    return result;
}

bool ResolveWaitables(DWORD count, const HANDLE* handles, std::vector<std::shared_ptr<KernelObject>>& objects)
{
    for (DWORD i = 0; i < count; ++i) {
        std::shared_ptr<KernelObject> object = HandleTable::Resolve(handles[i]);
        if (!object || !object->IsWaitable()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        objects.push_back(std::move(object));
    }
    return true;
}

}  // namespace

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds)
{
    return WaitForMultipleObjects(1, &object, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<KernelObject>> objects;
    objects.reserve(count);
    if (!ResolveWaitables(count, handles, objects))
        return WAIT_FAILED;
    if (waitAll) {
        for (DWORD i = 0; i < count; ++i)
            for (DWORD j = i + 1; j < count; ++j)
                if (objects[i] == objects[j]) {
                    SetLastError(ERROR_INVALID_PARAMETER);
                    return WAIT_FAILED;
                }
    }
    return WaitForObjects(objects, waitAll != FALSE, milliseconds);
}
