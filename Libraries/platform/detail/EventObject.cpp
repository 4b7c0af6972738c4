#include "platform/detail/EventObject.h"

namespace zvk::platform::detail {

EventObject::EventObject(bool manualReset, bool initialState)
    : KernelObject(ObjectKind::Event), m_manualReset(manualReset), m_signalled(initialState)
{
}

EventObject::EventObject(std::unique_ptr<NamedObjectFile> shared)
    : KernelObject(ObjectKind::Event), m_shared(std::move(shared)), m_manualReset(m_shared->Limit() != 0)
{
}

Acquisition EventObject::TryAcquire(ThreadObject&)
{
    if (m_shared) {
        if (m_manualReset)
            return m_shared->LoadValue() != 0 ? Acquisition::Acquired : Acquisition::None;
        std::int32_t expected = 1;
        return m_shared->CompareExchangeValue(expected, 0) ? Acquisition::Acquired : Acquisition::None;
    }
    if (!m_signalled)
        return Acquisition::None;
    if (!m_manualReset)
        m_signalled = false;
    return Acquisition::Acquired;
}

void EventObject::Undo(ThreadObject&, Acquisition taken)
{
    if (taken == Acquisition::None || m_manualReset)
        return;
    if (m_shared)
        m_shared->StoreValue(1);
    else
        m_signalled = true;
}

void EventObject::Set()
{
    if (m_shared)
        m_shared->StoreValue(1);
    else
        m_signalled = true;
    NotifyWaiters();
}

void EventObject::Reset()
{
    if (m_shared)
        m_shared->StoreValue(0);
    else
        m_signalled = false;
}

}  // namespace zvk::platform::detail
