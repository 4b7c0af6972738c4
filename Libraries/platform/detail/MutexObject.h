#pragma once
// A mutex: owned by one thread at a time, recursive, abandoned when its
// owner ends. A named one is also owned by one process at a time.
#include "platform/detail/KernelObject.h"
#include "platform/detail/NamedObjectFile.h"

#include <memory>

namespace zvk::platform::detail {

class MutexObject : public KernelObject {
public:
    explicit MutexObject(std::unique_ptr<NamedObjectFile> shared = nullptr);

    bool IsWaitable() const override { return true; }
    bool IsShared() const override { return m_shared != nullptr; }
    Acquisition TryAcquire(ThreadObject& caller) override;
    void Undo(ThreadObject& caller, Acquisition taken) override;

    // Under SyncLock. False (ERROR_NOT_OWNER) when the caller is not the owner.
    bool Release(ThreadObject& caller);
    // Under SyncLock: the owner has ended.
    void Abandon();

private:
    void Disown(ThreadObject& owner);

    std::unique_ptr<NamedObjectFile> m_shared;
    DWORD m_ownerId = 0;
    LONG m_recursion = 0;
    bool m_abandoned = false;
};

}  // namespace zvk::platform::detail
