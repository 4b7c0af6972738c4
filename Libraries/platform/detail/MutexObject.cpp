#include "platform/detail/MutexObject.h"

#include "platform/LastError.h"
#include "platform/detail/ThreadObject.h"

#include <algorithm>

namespace zvk::platform::detail {

MutexObject::MutexObject(std::unique_ptr<NamedObjectFile> shared)
    : KernelObject(ObjectKind::Mutex), m_shared(std::move(shared))
{
}

Acquisition MutexObject::TryAcquire(ThreadObject& caller)
{
    if (m_ownerId == caller.id) {
        ++m_recursion;
        return Acquisition::Acquired;
    }
    if (m_ownerId != 0 || caller.terminated)
        return Acquisition::None;
    // A named mutex keeps its abandonment in the shared word, so that only
    // the next owner in any process is told, once.
    bool abandoned = m_shared ? false : m_abandoned;
    if (m_shared) {
        if (!m_shared->TryLockOwnership())
            return Acquisition::None;
        // Still marked owned: its last owner died without releasing it.
        if (m_shared->ExchangeValue(1) != 0)
            abandoned = true;
    }
    m_ownerId = caller.id;
    m_recursion = 1;
    m_abandoned = false;
    caller.ownedMutexes.push_back(std::static_pointer_cast<MutexObject>(shared_from_this()));
    return abandoned ? Acquisition::Abandoned : Acquisition::Acquired;
}

void MutexObject::Undo(ThreadObject& caller, Acquisition taken)
{
    if (m_ownerId != caller.id || taken == Acquisition::None)
        return;
    if (--m_recursion > 0)
        return;
    m_ownerId = 0;
    m_abandoned = taken == Acquisition::Abandoned;
    if (m_shared) {
        m_shared->StoreValue(taken == Acquisition::Abandoned ? 1 : 0);
        m_shared->UnlockOwnership();
    }
    Disown(caller);
}

bool MutexObject::Release(ThreadObject& caller)
{
    if (m_ownerId != caller.id || m_recursion <= 0) {
        SetLastError(ERROR_NOT_OWNER);
        return false;
    }
    if (--m_recursion > 0)
        return true;
    m_ownerId = 0;
    if (m_shared) {
        m_shared->StoreValue(0);
        m_shared->UnlockOwnership();
    }
    NotifyWaiters();
    Disown(caller);  // may drop the last reference to this object: last
    return true;
}

void MutexObject::Abandon()
{
    m_ownerId = 0;
    m_recursion = 0;
    m_abandoned = true;
    if (m_shared)
        m_shared->UnlockOwnership();  // the "owned" word stays set for the next owner to see
    NotifyWaiters();
}

void MutexObject::Disown(ThreadObject& owner)
{
    auto& owned = owner.ownedMutexes;
    auto found = std::find_if(owned.begin(), owned.end(), [this](const auto& mutex) { return mutex.get() == this; });
    if (found != owned.end()) {
        std::shared_ptr<MutexObject> keep = std::move(*found);
        owned.erase(found);
        // keep goes out of scope here; callers touch nothing of this object afterwards
    }
}

}  // namespace zvk::platform::detail
