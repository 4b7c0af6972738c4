#include "common/threads/CSemaphoreLock.h"

#include "platform/Sync.h"

CSemaphoreLock::CSemaphoreLock()
{
    m_handle = CreateSemaphoreW(nullptr, m_initialCount, m_maximumCount, nullptr);
}

INT CSemaphoreLock::CreateCounting(LONG initialCount, LONG maximumCount)
{
    Close();
    m_initialCount = initialCount;
    m_maximumCount = maximumCount;
    m_handle = CreateSemaphoreW(nullptr, initialCount, maximumCount, nullptr);
    return m_handle != nullptr ? 1 : 0;
}

INT CSemaphoreLock::Lock()
{
    return LockTimed(INFINITE);
}

INT CSemaphoreLock::LockTimed(DWORD milliseconds)
{
    if (m_handle == nullptr)
        return 0;
    return WaitForSingleObject(m_handle, milliseconds) == WAIT_OBJECT_0 ? 1 : 0;
}

INT CSemaphoreLock::Unlock()
{
    if (m_handle == nullptr)
        return 0;
    return ReleaseSemaphore(m_handle, 1, nullptr) ? 1 : 0;
}

void CSemaphoreLock::Close()
{
    if (m_handle != nullptr) {
        CloseHandle(m_handle);
        m_handle = nullptr;
    }
}
