#include "platform/detail/SemaphoreObject.h"

#include "platform/LastError.h"

namespace zvk::platform::detail {

SemaphoreObject::SemaphoreObject(LONG initialCount, LONG maximumCount)
    : KernelObject(ObjectKind::Semaphore), m_count(initialCount), m_maximum(maximumCount)
{
}

SemaphoreObject::SemaphoreObject(std::unique_ptr<NamedObjectFile> shared)
    : KernelObject(ObjectKind::Semaphore), m_shared(std::move(shared)), m_maximum(m_shared->Limit())
{
}

Acquisition SemaphoreObject::TryAcquire(ThreadObject&)
{
    if (m_shared) {
        std::int32_t count = m_shared->LoadValue();
        while (count > 0) {
            if (m_shared->CompareExchangeValue(count, count - 1))
                return Acquisition::Acquired;
        }
        return Acquisition::None;
    }
    if (m_count <= 0)
        return Acquisition::None;
    --m_count;
    return Acquisition::Acquired;
}

void SemaphoreObject::Undo(ThreadObject&, Acquisition taken)
{
    if (taken == Acquisition::None)
        return;
    if (m_shared) {
        std::int32_t count = m_shared->LoadValue();
        while (!m_shared->CompareExchangeValue(count, count + 1)) {
        }
    } else {
        ++m_count;
    }
}

bool SemaphoreObject::Release(LONG count, LONG* previous)
{
    if (count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    LONG before = 0;
    if (m_shared) {
        std::int32_t current = m_shared->LoadValue();
        do {
            if (count > m_maximum - current) {
                SetLastError(ERROR_TOO_MANY_POSTS);
                return false;
            }
        } while (!m_shared->CompareExchangeValue(current, current + count));
        before = current;
    } else {
        if (count > m_maximum - m_count) {
            SetLastError(ERROR_TOO_MANY_POSTS);
            return false;
        }
        before = m_count;
        m_count += count;
    }
    if (previous)
        *previous = before;
    NotifyWaiters();
    return true;
}

}  // namespace zvk::platform::detail
