#pragma once
// A value guarded by its own lock, with two manual-reset events that always
// show whether it is zero, so that other threads can wait until the last of
// several workers has finished (or until there is work). The value starts at
// 0, so the zero event is signalled from the start. Instances exist for BYTE
// and LONG values; arithmetic wraps around.
#include "platform/CriticalSection.h"
#include "platform/Handle.h"
#include "platform/Sync.h"
#include "platform/WinTypes.h"

#include <type_traits>

// The lock and its depth, and the hook that runs inside the lock after each
// change of the value.
template <class T>
class CInterlockedType {
public:
    CInterlockedType() { InitializeCriticalSection(&m_lock); }
    CInterlockedType(const CInterlockedType&) = delete;
    CInterlockedType& operator=(const CInterlockedType&) = delete;
    virtual ~CInterlockedType() { DeleteCriticalSection(&m_lock); }

    virtual void OnValueChanged(T /*newValue*/, T /*oldValue*/) {}

protected:
    void Enter()
    {
        EnterCriticalSection(&m_lock);
        ++m_lockDepth;
    }
    void Leave()
    {
        --m_lockDepth;
        LeaveCriticalSection(&m_lock);
    }

    CRITICAL_SECTION m_lock;
    LONG m_lockDepth = 0;
};

template <class T>
class CInterlockedScalar : public CInterlockedType<T> {
public:
    // Stores the value; when it differs from the stored one, runs the change
    // hook. Answers the stored value.
    T Set(T value)
    {
        this->Enter();
        if (value != m_value) {
            const T old = m_value;
            m_value = value;
            this->OnValueChanged(value, old);
        }
        const T stored = m_value;
        this->Leave();
        return stored;
    }

    // One up or down (wrapping around), then the change hook. Answers the old value.
    T Increment() { return Step(1); }
    T Decrement() { return Step(-1); }

    T Get()
    {
        this->Enter();
        const T value = m_value;
        this->Leave();
        return value;
    }

protected:
    T Step(int delta)
    {
        using Unsigned = std::make_unsigned_t<T>;
        this->Enter();
        const T old = m_value;
        m_value = static_cast<T>(static_cast<Unsigned>(static_cast<Unsigned>(old) + static_cast<Unsigned>(delta)));
        this->OnValueChanged(m_value, old);
        this->Leave();
        return old;
    }

    T m_value = 0;
};

template <class T>
class CWhenZero : public CInterlockedScalar<T> {
public:
    CWhenZero()
    {
        this->Enter();
        m_zeroEvent = CreateEventW(nullptr, TRUE, TRUE, nullptr);
        m_nonZeroEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        this->Leave();
    }

    ~CWhenZero() override
    {
        this->Enter();
        CloseHandle(m_zeroEvent);
        CloseHandle(m_nonZeroEvent);
        m_zeroEvent = nullptr;
        m_nonZeroEvent = nullptr;
        this->Leave();
    }

    // Signalled exactly while the value is 0 (outside an operation).
    HANDLE GetZeroEvent() const { return m_zeroEvent; }
    // Signalled exactly while the value is not 0.
    HANDLE GetNonZeroEvent() const { return m_nonZeroEvent; }

    void OnValueChanged(T newValue, T oldValue) override
    {
        if (newValue == 0 && oldValue != 0) {
            SetEvent(m_zeroEvent);
            ResetEvent(m_nonZeroEvent);
        } else if (newValue != 0 && oldValue == 0) {
            ResetEvent(m_zeroEvent);
            SetEvent(m_nonZeroEvent);
        }
    }

private:
    HANDLE m_zeroEvent = nullptr;
    HANDLE m_nonZeroEvent = nullptr;
};
