#pragma once
// A counting semaphore with a maximum; the count of a named one is shared
// between processes.
#include "platform/detail/KernelObject.h"
#include "platform/detail/NamedObjectFile.h"

#include <memory>

namespace zvk::platform::detail {

class SemaphoreObject : public KernelObject {
public:
    SemaphoreObject(LONG initialCount, LONG maximumCount);
    explicit SemaphoreObject(std::unique_ptr<NamedObjectFile> shared);

    bool IsWaitable() const override { return true; }
    bool IsShared() const override { return m_shared != nullptr; }
    Acquisition TryAcquire(ThreadObject& caller) override;
    void Undo(ThreadObject& caller, Acquisition taken) override;

    // Under SyncLock. False (ERROR_TOO_MANY_POSTS) when the count would pass
    // the maximum; nothing changes then.
    bool Release(LONG count, LONG* previous);

private:
    std::unique_ptr<NamedObjectFile> m_shared;
    LONG m_count = 0;
    LONG m_maximum = 1;
};

}  // namespace zvk::platform::detail
