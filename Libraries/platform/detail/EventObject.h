#pragma once
// An event, manual- or auto-reset; the state of a named one is shared
// between processes.
#include "platform/detail/KernelObject.h"
#include "platform/detail/NamedObjectFile.h"

#include <memory>

namespace zvk::platform::detail {

class EventObject : public KernelObject {
public:
    EventObject(bool manualReset, bool initialState);
    explicit EventObject(std::unique_ptr<NamedObjectFile> shared);

    bool IsWaitable() const override { return true; }
    bool IsShared() const override { return m_shared != nullptr; }
    Acquisition TryAcquire(ThreadObject& caller) override;
    void Undo(ThreadObject& caller, Acquisition taken) override;

    // Under SyncLock.
    void Set();
    void Reset();

private:
    std::unique_ptr<NamedObjectFile> m_shared;
    bool m_manualReset = false;
    bool m_signalled = false;
};

}  // namespace zvk::platform::detail
